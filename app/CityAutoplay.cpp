/*
 * Drives the player's car round the edge of the city on a scripted lap and judges what happens on
 * the way. The route and road widths come from the city file, while the cars, lights and police
 * are looked up in the running scene. While stepping, the main loop samples cars and walkers twice
 * a second and tracks how long the police stay close. Those readings decide the exit code.
 * Entering the city and handing over the car are shared with the other city runs, and the city
 * must be entered first because the car exists only there.
 */
#include "CityAutoplay.h"

#include <cstdio>
#include <set>

#include "city/CityDayNight.h"
#include "city/CityLoader.h"
#include "city/Gameplay_Handler.h"
#include "city/TrafficSignals.h"
#include "city/traffic/LaneGraph.h"
#include "city/traffic/PoliceDriver.h"
#include "city/traffic/TrafficCar.h"
#include "city/traffic/TrafficSpawner.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"
#include "platform/vehicle/PlayerDriver.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "shell/LoadingManager.h"
#include "shell/Manu_Handler.h"

using namespace platform;

namespace {
// Distance on the ground from a point to the nearest road of the lane graph.
float OffRoad(const LaneGraph& g, const Vec3& p) {
    // Stays at this huge value when the graph has no links, so every car would then read as off
    // the road.
    float best = 1e9f;
    Vec3 q(p.x, 0, p.z);
    for (int a = 0; a < g.nodeCount(); ++a)
        for (int b : g.Links(a)) {
            // Projects the point onto the link and clamps to its ends. For a link from (0, 0) to
            // (100, 0), the point (30, 4) gives t = 0.3 and 4 m, while (120, 0) clamps to t = 1
            // and gives 20 m. The small floor under the divisor covers two nodes at the same
            // place.
            Vec3 pa = g.NodePosition(a), pb = g.NodePosition(b);
            pa.y = pb.y = 0;
            Vec3 ab = pb - pa;
            float t = std::clamp(glm::dot(q - pa, ab) / std::max(glm::dot(ab, ab), 1e-4f), 0.0f, 1.0f);
            best = std::min(best, glm::length(q - (pa + ab * t)));
        }
    return best;
}

// The outer ring of junctions, anticlockwise from the south-west corner: the lap over the hill and
// through the tunnel.
std::vector<int> PerimeterLap(const CityData& c) {
    // Each side stops one junction short, because the next side begins with that corner. With 4
    // columns and 3 rows the lap is 0, 1, 2, 3, 7, 11, 10, 9, 8, 4, and the start is not repeated
    // at the end.
    std::vector<int> lap;
    auto node = [&](int col, int row) { return row * c.columns + col; };
    for (int col = 0; col < c.columns - 1; ++col) lap.push_back(node(col, 0));
    for (int row = 0; row < c.rows - 1; ++row) lap.push_back(node(c.columns - 1, row));
    for (int col = c.columns - 1; col > 0; --col) lap.push_back(node(col, c.rows - 1));
    for (int row = c.rows - 1; row > 0; --row) lap.push_back(node(0, row));
    return lap;
}

// Totals over the whole run. The fault counts are readings, not cars: one car off the road at
// three checks adds three. The met cars are a set, so a car seen again counts once.
struct Watch {
    std::set<const GameObject*> met;
    int offRoad = 0, fell = 0;
    float worstOffRoad = 0;
    std::string firstFault;
};

// Every car on the roads, everything above the ground; traffic within 25 m of the player counts as met.
void Check(Watch& w, const LaneGraph& lanes, float roadHalf, GameObject* player, double t) {
    std::vector<GameObject*> cars{player};
    // The container may be absent; the player and the police are checked all the same.
    if (GameObject* c = GameObject::Find(TrafficSpawner::kContainerName))
        for (Transform* k : c->transform().children()) cars.push_back(k->gameObject());
    for (PoliceDriver* p : Engine::Get().FindObjectsOfType<PoliceDriver>()) cars.push_back(p->gameObject());
    Vec3 me = player->transform().position();
    for (GameObject* car : cars) {
        if (!car || !car->IsAlive()) continue;
        Vec3 p = car->transform().position();
        float off = OffRoad(lanes, p);
        w.worstOffRoad = std::max(w.worstOffRoad, off);
        // The counter rises only when the distance test holds, and the text is written at the
        // first such reading.
        if (off > roadHalf && ++w.offRoad == 1)
            w.firstFault = Str(car->name, " left the road at t=", t, " (", off, " m from the lane line)");
        // The first fall replaces an off-road message noted before it.
        if (p.y < -1.0f && ++w.fell == 1) w.firstFault = Str(car->name, " fell through the ground at t=", t);
        if (car != player && math::Distance(p, me) < 25.0f) w.met.insert(car);
    }
    // Walkers are checked for height alone, as the distance to the lanes is a rule for cars.
    for (GameObject* walker : Engine::Get().FindAllWithTag("Pedestrian"))
        if (walker->transform().position().y < -1.0f && ++w.fell == 1)
            w.firstFault = Str(walker->name, " fell through the ground at t=", t);
}

// A chasing police car in the camera's view, near enough to be seen.
bool PoliceInView() {
    Camera* cam = Camera::main();
    if (!cam) return false;
    for (PoliceDriver* p : Engine::Get().FindObjectsOfType<PoliceDriver>()) {
        // The depth test comes with the screen limits because a point behind the camera can also
        // project into the picture.
        Vec3 s = cam->WorldToScreenPoint(p->transform().position());
        if (p->chasing() && s.z > 2 && s.z < 80 && s.x > 80 && s.x < 1200 && s.y > 100 && s.y < 620)
            return true;
    }
    return false;
}

}  // namespace

bool IsCityAutoplay(const std::string& spec) {
    return spec == "city:roam" || spec == "city:chase";
}

// From the menu into the city, as a player gets there.
bool EnterCity(AutoplayRun& run, bool chase) {
    Engine& engine = run.engine();
    if (!run.StepUntil(
            [&] { return engine.activeSceneName() == scenes::kMainMenu && LoadingManager::instance; }, 60))
        return false;
    // The stored count is raised but never lowered, so a profile that is further on keeps its
    // value.
    if (chase && Manu_Handler::instance) {
        int levels = Manu_Handler::instance->StuntLevelCount();
        if (PlayerPrefs::GetInt(ProfileKeys::TotalUnlockedEvents_Stunts, 0) < levels) {
            std::printf("city:chase: marking the %d stunt levels done, which the chase asks for\n", levels);
            PlayerPrefs::SetInt(ProfileKeys::TotalUnlockedEvents_Stunts, levels);
        }
    }
    if (!AutoplayRun::Click("Play_Btn") ||
        !AutoplayRun::Click(chase ? "PoliceChaseMode_Btn" : "FreeRoamMode_Btn"))
        return false;
    // True promises the caller a live handler and a car; callers use both without testing again.
    return run.StepUntil(
        [&] {
            return engine.activeSceneName() == scenes::kCity && Gameplay_Handler::instance &&
                   Gameplay_Handler::instance->currentPlayer;
        },
        60);
}

// The scripted lap: the car keeps its lane round the outer roads, stops behind traffic and at red lights.
TrafficCar* DriveLap(GameObject* car, const CityData& city) {
    auto* lanes = Engine::Get().FindObjectOfType<LaneGraph>();
    GameObject* lanesGo = GameObject::Find("TrafficLanes");
    // The graph on the object of this name takes precedence over the one found by type.
    if (lanesGo) lanes = lanesGo->GetComponent<LaneGraph>();
    // The player's own driver is switched off so that two drivers do not steer the same car.
    if (auto* player = car->GetComponent<PlayerDriver>()) player->SetEnabled(false);
    auto* lap = car->AddComponent<TrafficCar>();
    lap->lanes = lanes;
    lap->route = PerimeterLap(city);
    lap->cruiseSpeed = 50;
    lap->cornerSpeed = 12;
    // The first leg runs between the first two junctions of the route, so the lap needs at least
    // two.
    lap->fromNode = lap->route[0];
    lap->toNode = lap->route[1];
    // Half the road plus the pavement: a 12 m road with a 3 m pavement gives 9 m.
    lap->stopLine = 0.5f * city.roadWidth + city.sidewalkWidth;
    if (auto* lights = Engine::Get().FindObjectOfType<TrafficSignals>()) {
        // The callback outlives this function, so it holds a Ref rather than the bare pointer.
        // Once the lights are gone it lets the car through.
        Ref<TrafficSignals> ref(lights);
        lap->mayEnter = [ref](int from, int to) { return !ref || ref->MayEnter(from, to); };
    }
    return lap;
}

int RunCityAutoplay(AutoplayRun& run, bool chase) {
    Engine& engine = run.engine();
    const char* label = chase ? "city:chase" : "city:roam";
    CityData city;
    std::string error;
    // Read before the menu is touched, so a bad city file ends the run at once.
    if (!CityLoader::LoadFile(CityLoader::ShippedPath(), city, error)) {
        std::printf("%s: %s\n", label, error.c_str());
        return 1;
    }
    if (!EnterCity(run, chase)) {
        std::printf("%s: the city did not open from the menu\n", label);
        return 1;
    }
    Gameplay_Handler& h = *Gameplay_Handler::instance;
    run.StepUntil([] { return false; }, 1.5);  // the cinematic view
    if (!AutoplayRun::Click("EngineStart_Btn")) std::printf("%s: no engine-start button\n", label);
    GameObject* car = h.currentPlayer.get();
    // The lap driver is in place before the chase button is pressed, so the car is already under
    // control when the police start.
    TrafficCar* lap = DriveLap(car, city);
    if (chase && !AutoplayRun::Click("StartChase_Btn")) std::printf("%s: no start-chase button\n", label);
    const LaneGraph& lanes = *lap->lanes;
    Watch w;
    // The chase needs 60 s of pursuit in a row, so it gets more time than the lap.
    const double start = engine.time(), limit = chase ? 180 : 120;
    // The current stretch of pursuit and the longest one so far, in seconds.
    double followed = 0, best = 0;
    // The chase starts with its night picture marked as done, which leaves that one to free roam.
    bool pictured = !run.pictures(), nightPictured = chase || !run.pictures();
    const CityDayNight* clock = engine.FindObjectOfType<CityDayNight>();
    run.StartCourseClock();
    for (int frame = 0; Gameplay_Handler::instance && engine.time() - start < limit; ++frame) {
        double t = engine.time() - start;
        // The chase picture waits for a police car in view; past 50 s it is taken anyway.
        bool shoot = !pictured && (chase ? (followed > 20 && PoliceInView()) || followed > 50 : t > 4);
        // After dusk, once the car is on the far side of the city: the lamps lit along the street.
        bool night = !nightPictured && !shoot && clock && clock->lampsLit() && t > 60;
        // A frame carries one picture at most; the night one has already given way to the other.
        run.Step(shoot ? run.ShotPath(chase ? "chase" : "street") : night ? run.ShotPath("night") : "");
        pictured = pictured || shoot;
        nightPictured = nightPictured || night;
        // Twice a second is enough for the readings and spares the search over every link on the
        // other frames. The limit is half the road plus 1 m of tolerance.
        if (frame % 30 == 0) Check(w, lanes, 0.5f * city.roadWidth + 1.0f, car, t);
        bool near = false;
        // It need not be the same police car throughout: one that drops back can be relieved by
        // another within 60 m.
        for (PoliceDriver* p : engine.FindObjectsOfType<PoliceDriver>())
            near = near || (p->chasing() &&
                            math::Distance(p->transform().position(), car->transform().position()) < 60);
        // A single frame without a chasing car in range sets the stretch back to 0, so 60 s means
        // about 3600 frames in a row.
        followed = near ? followed + AutoplayRun::kFrame : 0;
        best = std::max(best, followed);
        if (chase && followed >= 60) break;
        if (frame % 600 == 0)
            std::printf("%8.1f s  at (%.0f, %.0f) %.0f km/h, %zu cars met, police behind for %.0f s\n", t,
                        car->transform().position().x, car->transform().position().z,
                        h.car_Controller ? h.car_Controller->speed() : 0.0f, w.met.size(), followed);
    }
    run.StopCourseClock();
    // The loop also ends when the handler goes away with its scene, which fails the run whatever
    // was read before.
    if (!Gameplay_Handler::instance) {
        std::printf("%s: the city closed during the run (a restart zone?)\n", label);
        run.PrintCourseSpeed();
        return 1;
    }
    std::printf(
        "%s: %.0f s driven, %zu traffic cars met, %d off-road and %d fall readings (worst %.1f m off), "
        "police behind for %.0f s at most\n",
        label, engine.time() - start, w.met.size(), w.offRoad, w.fell, w.worstOffRoad, best);
    if (!w.firstFault.empty()) std::printf("%s: %s\n", label, w.firstFault.c_str());
    run.PrintCourseSpeed();
    // Either run fails when a car (the player's, the traffic's or the police's) left the road graph or
    // anything fell through the ground.
    const bool onRoads = w.offRoad == 0 && w.fell == 0;
    // The longest stretch counts, so pursuit that broke off earlier does no harm once 60 s were
    // reached.
    if (chase) return onRoads && best >= 60 ? 0 : 1;
    // At least one car must have been met, or a lap through empty streets would pass.
    return onRoads && !w.met.empty() ? 0 : 1;
}
