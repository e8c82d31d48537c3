/*
 * Builds the drivable city: it reads the city data, then creates the handler, cameras, streets,
 * traffic, people, police, jobs, sounds and screens. The handler comes before the rest because the
 * build steps store what they create in its fields, while the buttons look it up again through its
 * static instance when pressed. Inside the world the order matters too, since signals are built
 * from the lanes, and traffic and walkers need the finished graphs. If the catalogue or the city
 * data fails to load, the build ends early with an error screen in place of the city. A phase
 * clock travels along and its timings are logged at the end.
 */
#include <chrono>

#include "city/CityActors.h"
#include "city/CityBlocks.h"
#include "city/CityJobs.h"
#include "city/CityKeys.h"
#include "city/CityLoader.h"
#include "city/CityProps.h"
#include "city/CityStreets.h"
#include "city/DistanceCuller.h"
#include "city/Gameplay_Handler.h"
#include "city/SlopeView.h"
#include "city/TrafficSignals.h"
#include "city/traffic/LaneGraph.h"
#include "city/traffic/PedestrianSpawner.h"
#include "city/traffic/TrafficSpawner.h"
#include "missions/FullScreenAdClock.h"
#include "missions/OnScreenControlsFade.h"
#include "missions/PauseOnFocusLoss.h"
#include "platform/Audio.h"
#include "platform/KeyShortcut.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/vehicle/VehicleCamera.h"
#include "profile/ProfileKeys.h"
#include "scenery/CityScenery.h"
#include "scenery/DistantHills.h"
#include "scenes/CityJobScreens.h"
#include "scenes/GameScenes.h"
#include "scenes/GameplayParts.h"
#include "scenes/UiFactory.h"
#include "shell/FC_AdaptiveQuality.h"
#include "shell/FPSDisplay.h"
#include "shell/LoadingManager.h"
#include "shell/Lowest_Quality_At_Start.h"
#include "shell/QualityDetector.h"

using namespace platform;

namespace scenes {
namespace {

// Where a build of the city spends its time, phase by phase, for the log (a reload's wait is read here).
class PhaseClock {
public:
    // Charges all the time since the previous mark to this phase, so a mark belongs after the work
    // it names. Creating the handler and the cameras, for example, falls under "streets", the
    // first mark after "content".
    void Mark(const char* phase) {
        const auto now = Clock::now();
        // The comma goes in front of the second and later entries, giving a line such as "content
        // 12, streets 30".
        line_ += Str(line_.empty() ? "" : ", ", phase, " ", Ms(last_, now));
        last_ = now;
    }
    std::string Line() const { return Str("City built in ", Ms(start_, Clock::now()), " ms: ", line_); }

private:
    using Clock = std::chrono::steady_clock;
    // Adding 0.5 before the cast cuts off the fraction rounds to the nearest millisecond: 12.6
    // becomes 13.1 and then 13, while 12.4 becomes 12.
    static long Ms(Clock::time_point a, Clock::time_point b) {
        return long(std::chrono::duration<double, std::milli>(b - a).count() + 0.5);
    }
    // The declaration order matters, because last_ is initialised from start_. Afterwards start_
    // stays put for the total, and last_ moves on with each mark.
    Clock::time_point start_ = Clock::now(), last_ = start_;
    std::string line_;
};

// Looks the handler up at each press instead of keeping a pointer to it, so a press while there is
// no handler does nothing. The button is returned so that a caller can go on to set its cancel or
// navigable flag.
Button* Bind(Button* b, std::function<void(Gameplay_Handler&)> action) {
    b->onClick.Add([action] {
        if (Gameplay_Handler::instance) action(*Gameplay_Handler::instance);
    });
    return b;
}

// The source stays silent until something plays it, because playOnAwake is turned off here. The
// clip may be null, as it is for StreetFx.
AudioSource* Sound(GameObject* parent, const std::string& name, AudioClipPtr clip, const char* group,
                   bool loop) {
    auto* s = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    s->playOnAwake = false;
    s->outputGroup = group;
    return s;
}

// Stores the camera in the handler and returns the sun, which BuildWorld passes on to the street
// lamps.
Light* BuildCamera(Gameplay_Handler* h, const CityData& city) {
    GameObject* sunGo = GameObject::Create("Sun");
    sunGo->transform().SetRotation(math::Euler(52, -35, 0));
    Light* sun = sunGo->AddComponent<Light>();
    sun->intensity = 1.1f;
    // Hills on the horizon past the boundary, inside the view's far plane.
    GameObject::Create("DistantHills")->AddComponent<DistantHills>()->radius =
        0.9f * (2.2f * city.HalfExtent() + 100);
    GameObject* rig = GameObject::Create("PlayerCamera");
    // The view grows with the city: a half extent of 500 gives 2.2 * 500 + 100 = 1200, and the
    // hills above then stand at 0.9 of that, 1080.
    float far = 2.2f * city.HalfExtent() + 100;
    GameObject* view = GameObject::Create("ViewCamera", rig);
    view->AddComponent<Camera>()->farClipPlane = far;
    auto* cam = rig->AddComponent<VehicleCamera>();
    // The slope camera sits first under the rig, higher and further back, off until a climb.
    GameObject* slope = GameObject::Create("SlopeView", rig);
    // ViewCamera was put under the rig earlier, so without this step the slope view would not be
    // the first child.
    slope->transform().SetSiblingIndex(0);
    slope->transform().SetLocalPosition(Vec3(0, 2.5f, -3.0f));
    slope->transform().SetLocalRotation(math::Euler(12, 0, 0));
    // Takes the same far plane as the normal view, so the hills are still in range when the slope
    // view takes over.
    slope->AddComponent<SlopeView>()->farClipPlane = far;
    h->PlayerCamera = cam;
    return sun;
}

// Creates the moving life of the city and hands the parent objects to the handler, so that each
// group can be reached as a whole. Cars and police follow the lanes, pedestrians the walks. The
// signals must not be null here, even though the callback made from them copes with an empty
// reference later.
void BuildPeople(Gameplay_Handler* h, GameObject* root, const CityData& city, LaneGraph* lanes,
                 LaneGraph* walks, TrafficSignals* signals) {
    GameObject* spawnerGo = GameObject::Create("TrafficSpawner");
    auto* traffic = spawnerGo->AddComponent<TrafficSpawner>();
    traffic->lanes = lanes;
    traffic->carTemplates = CityActors::TrafficTemplates();
    traffic->maxCars = city.trafficCars;
    traffic->cruiseSpeed = city.trafficCruiseKmh;
    traffic->cornerSpeed = 12;
    traffic->spawnRadius = city.trafficSpawnRadius;
    // Cars are dropped 100 further out than they appear: a spawn radius of 200 gives 300. The gap
    // keeps a car near the edge from being removed and replaced again as the player moves back and
    // forth.
    traffic->despawnRadius = city.trafficSpawnRadius + 100;
    traffic->minSpawnDistance = 25;
    traffic->spawnMargin = 0.2f;
    // Half the road plus the sidewalk: a road 12 wide with a sidewalk of 3 puts the stop line at
    // 9, short of where people cross.
    traffic->stopLine = 0.5f * city.roadWidth + city.sidewalkWidth;
    // The callback can be asked long after this function ends, so it holds a reference it can
    // test. With the signals gone it answers true, and traffic flows on instead of waiting for a
    // light that cannot change.
    Ref<TrafficSignals> lights(signals);
    traffic->mayEnter = [lights](int from, int to) { return !lights || lights->MayEnter(from, to); };
    h->TransficSpawner = spawnerGo;
    // This is the object that carries the signals, not the spawner stored on the line above.
    h->TrafficSettings = signals->gameObject();

    GameObject* walkers = GameObject::Create("Padestrians");
    auto* peds = walkers->AddComponent<PedestrianSpawner>();
    peds->paths = walks;
    peds->pedestrianTemplate = CityActors::PedestrianTemplate();
    peds->ragdollTemplate = CityActors::RagdollTemplate();
    peds->count = city.pedestrians;
    peds->walkSpeed = city.walkSpeed;
    h->PadestriansParent = walkers;
    // Created empty, and before the jobs are built, since that later step receives the handler
    // with this parent already set.
    h->SpeedCamerasParent = GameObject::Create("SpeedCameras", root);

    GameObject* police = GameObject::Create("PoliceChaseElements");
    // The index is passed along with the entry and the lanes, so each car knows its place in the
    // city's police list. An empty list leaves the parent without cars.
    for (size_t i = 0; i < city.police.size(); ++i)
        CityActors::PoliceCar(police, city.police[i], lanes, int(i));
    h->PoliceChaseElements = police;

    auto* culler = GameObject::Create("DistanceCuller")->AddComponent<DistanceCuller>();
    // Traffic and walkers each get their own distance. The police cars are not put in a group
    // here.
    culler->groups.push_back({spawnerGo, city.trafficCullDistance});
    culler->groups.push_back({walkers, city.pedestrianCullDistance});
}

// Runs the world's build steps in the order their results are needed and marks the clock after
// each stage. Decoration is a separate object under the city root, so blocks and lamps can place
// their extras in it and the handler can treat them as one.
void BuildWorld(Gameplay_Handler* h, const CityData& city, Light* sun, PhaseClock& clock) {
    GameObject* root = GameObject::Create("City");
    GameObject* decoration = GameObject::Create("Decoration", root);
    CityStreets::BuildGround(root, city);
    CityStreets::BuildRoads(root, city);
    CityStreets::BuildBoundary(root, city);
    clock.Mark("streets");
    CityBlocks::BuildBlocks(root, decoration, city);
    CityBlocks::BuildTunnel(root, city);
    CityBlocks::BuildHill(root, city);
    clock.Mark("blocks");
    CityStreets::BuildLamps(decoration, city, sun);
    clock.Mark("lamps");
    CityProps::Build(root, city);
    CityProps::BuildRestartZones(root, city);
    clock.Mark("props");
    CityScenery::Build(root, city);
    clock.Mark("scenery");
    // The signals are derived from the lanes, and BuildPeople needs both graphs and the signals,
    // so these three steps cannot move below it or swap freely.
    LaneGraph* lanes = CityStreets::BuildLanes(root, city);
    LaneGraph* walks = CityStreets::BuildSidewalks(root, city);
    TrafficSignals* signals = CityStreets::BuildSignals(root, city, lanes);
    // One entry covers everything placed under the decoration object, so objects added there later
    // are included without another line.
    h->ObjectsToTweek.emplace_back(decoration);
    GameObject* spawn = GameObject::Create("PlayerSpawnPoint", root);
    spawn->transform().SetPositionAndRotation(city.spawn.ground(0.2f), math::Euler(0, city.spawn.heading, 0));
    h->PlayerSpawnPoint = spawn;
    BuildPeople(h, root, city, lanes, walks, signals);
    clock.Mark("traffic");
    // Jobs follow BuildPeople because the handler they receive then already holds the traffic,
    // pedestrian, camera and police parents.
    CityJobs::Build(root, h, city);
    clock.Mark("jobs");

    GameObject* audio = GameObject::Create("Audio");
    h->GameplayMusic =
        Sound(audio, "GameplayMusic", AudioLibrary::Get("music_drive"), AudioMixer::kMusic, true);
    // Sound switched this off a moment ago; the music turns it back on to start by itself, while
    // StreetFx stays silent until it is used.
    h->GameplayMusic->playOnAwake = true;
    h->StreetFx = Sound(audio, "StreetFx", nullptr, AudioMixer::kSfx, false);
    h->MenFx = CityActors::Shouts(false);
    h->WomenFx = CityActors::Shouts(true);
    clock.Mark("sounds");
}

// Builds the pause and engine buttons directly on the canvas, outside MobileControls, so hiding
// the driving controls does not take them away. The chase flag adds one more button at the end.
void BuildControls(GameObject* canvas, Gameplay_Handler* h, bool chase) {
    // The back key (pad B) pauses; the arrows steer, so the driving controls take no keyboard focus.
    Button* pause =
        Bind(ui::Button(canvas, "Pause_Btn", "II", ui::Rect::Anchored(1.0f, 1.0f, -60, -50, 80, 80)),
             [](Gameplay_Handler& g) { g.Pause_Btn(); });
    pause->cancel = true;
    pause->navigable = false;
    Button* engine = ui::Button(canvas, "EngineStart_Btn", "START ENGINE",
                                ui::Rect::Anchored(0.5f, 0.0f, 0, 120, 360, 100), ui::colors::Good, 32);
    Bind(engine, [](Gameplay_Handler& g) { g.StartVehicleEngine(); });
    h->EngineStart_Btn = engine->gameObject();
    // The accelerator, Enter and pad A start the engine too.
    engine->navigable = false;
    engine->gameObject()->AddComponent<KeyShortcut>()->keys = {KeyCode::UpArrow, KeyCode::Return,
                                                               KeyCode::Space};

    GameObject* controls = ui::Node(canvas, "MobileControls", ui::Rect::Stretch());
    // The touch pedals and lamp buttons fade while keys or a pad drive and come back at the first touch;
    // what else the controls carry (the speedometer) stays.
    GameObject* touch = ui::Node(controls, "TouchControls", ui::Rect::Stretch());
    touch->AddComponent<CanvasGroup>();
    touch->AddComponent<OnScreenControlsFade>();
    gameplay::TouchDrivingControls(touch);
    // The L key switches the lamps (CityKeys), so these two stay off the keyboard's focus as well.
    Bind(ui::Button(touch, "LightsOn_Btn", "LIGHTS ON", ui::Rect::Anchored(0, 1, 110, -50, 180, 60)),
         [](Gameplay_Handler& g) { g.ToggleVehicleLightsON(); })
        ->navigable = false;
    Bind(ui::Button(touch, "LightsOff_Btn", "LIGHTS OFF", ui::Rect::Anchored(0, 1, 300, -50, 180, 60),
                    ui::colors::ButtonDark),
         [](Gameplay_Handler& g) { g.ToggleVehicleLightsOFF(); })
        ->navigable = false;
    // The handler gets the outer node, so switching it off hides the touch controls together with
    // whatever else is placed beneath it.
    h->MobileControls = controls;
    if (!chase) return;
    // The chase waits for the player: this button (or the C key) sets the police going.
    Button* start = ui::Button(canvas, "StartChase_Btn", "START CHASE",
                               ui::Rect::Anchored(0.5f, 1.0f, 0, -60, 320, 80), ui::colors::Bad, 30);
    Ref<GameObject> self(start->gameObject());
    // The flag is read after the call, so the button goes away once the chase can really start.
    // While it is still false the button stays for another press.
    Bind(start, [self](Gameplay_Handler& g) {
        g.startPoliceChase();
        if (g.CanStartChasing && self) self->SetActive(false);
    });
}

// Builds the screen visible and hides it as the last step; the handler receives the backdrop, so
// showing or hiding that one object covers the card and its buttons.
void BuildPauseScreen(GameObject* canvas, Gameplay_Handler* h) {
    Image* backdrop = ui::Panel(canvas, "PauseScreen", ui::Rect::Stretch(), ui::colors::Backdrop);
    GameObject* card =
        ui::Panel(backdrop->gameObject(), "Card", ui::Rect::Centered(0, 0, 640, 480))->gameObject();
    // The card grows from 0.6 to full size in 0.35 seconds, and the OutBack curve carries it
    // slightly past full size before it settles.
    Tween::Scale(card, Vec3(0.6f), Vec3(1.0f), 0.35f)->ease = Ease::OutBack;
    ui::Label(card, "Title", "PAUSED", ui::Rect::Centered(0, 170, 600, 80), 54, ui::colors::Accent);
    Bind(ui::Button(card, "Resume_Btn", "RESUME", ui::Rect::Centered(0, 50, 320, 80), ui::colors::Good),
         [](Gameplay_Handler& g) { g.ResumeBtn(); })
        ->cancel = true;  // the back key resumes
    Bind(ui::Button(card, "PauseRestart_Btn", "RESTART", ui::Rect::Centered(0, -50, 320, 80)),
         [](Gameplay_Handler& g) { g.Restart(); });
    Bind(ui::Button(card, "PauseHome_Btn", "HOME", ui::Rect::Centered(0, -150, 320, 80),
                    ui::colors::ButtonDark),
         [](Gameplay_Handler& g) { g.HomeBtn(); });
    backdrop->gameObject()->SetActive(false);
    h->PauseScreen = backdrop->gameObject();
}

void BuildQuality(GameObject* canvas, const CityData& city) {
    GameObject* debug = ui::Node(canvas, "QualityDebugger", ui::Rect::Anchored(0, 1, 110, -110, 200, 50));
    Text* fps = ui::Label(debug, "FPS", "", ui::Rect::Centered(0, 10, 200, 24), 18, ui::colors::TextDim);
    fps->gameObject()->AddComponent<FPSDisplay>();
    Text* level =
        ui::Label(debug, "Quality", "", ui::Rect::Centered(0, -12, 200, 24), 18, ui::colors::TextDim);
    level->gameObject()->AddComponent<QualityDetector>();
    // The read-outs start hidden, and the one component given a reference to them is the quality
    // monitor below. With the monitor left out, nothing in this function hands them on.
    debug->SetActive(false);
    // The city starts at the lowest level whatever the menu's settings left; the monitor then finds the
    // level this machine holds, unless the city's content keeps it fixed there.
    GameObject* settings = GameObject::Create("CityQuality");
    // Added ahead of the early return, so the low start applies with or without the monitor.
    settings->AddComponent<Lowest_Quality_At_Start>();
    if (!city.adaptiveQuality) return;
    auto* quality = settings->AddComponent<FC_AdaptiveQuality>();
    quality->Debugger = debug;
    quality->TargetFPS_min = city.targetFpsMin;
    quality->TargetFPS_max = city.targetFpsMax;
}

// The city's content did not load: say so and offer the way home.
void BuildErrorScreen(const std::string& error) {
    GameObject* canvas = ui::Canvas("GameplayCanvas");
    ui::Label(canvas, "Title", "THE CITY COULD NOT BE LOADED", ui::Rect::Centered(0, 160, 1100, 70), 44,
              ui::colors::Bad);
    ui::Label(canvas, "Error", error, ui::Rect::Centered(0, 60, 1150, 60), 20, ui::colors::TextDim);
    // Bind would not work on this screen, because the handler is not created when the city data
    // fails to load. The button goes straight to the loading manager instead.
    ui::Button(canvas, "Home_Btn", "HOME", ui::Rect::Centered(0, -60, 300, 80))->onClick.Add([] {
        if (LoadingManager::instance) LoadingManager::instance->LoadScene(kMainMenu);
    });
    // Needed even for an error, since HOME does nothing unless a loading manager exists.
    BuildLoadingScreen();
}

}  // namespace

// Leaves early in two cases. A failed catalogue has already put up its own error screen, so
// nothing is added; failed city data is logged and shown here, before any part of the world
// exists.
void BuildCityScene() {
    PhaseClock clock;
    if (!EnsureCatalogue()) return;
    CityData city;
    std::string error;
    if (!CityLoader::LoadFile(CityLoader::ShippedPath(), city, error)) {
        Log::Error("The city did not load: " + error);
        BuildErrorScreen(error);
        return;
    }
    clock.Mark("content");
    auto* h = GameObject::Create("Gameplay_Handler")->AddComponent<Gameplay_Handler>();
    h->gameObject()->AddComponent<FullScreenAdClock>();  // an advert holds the city's clock
    h->gameObject()->AddComponent<PauseOnFocusLoss>();
    // BuildCamera is an argument, so it finishes before the body of BuildWorld starts: the handler
    // has its camera and the sun is ready for the lamps.
    BuildWorld(h, city, BuildCamera(h, city), clock);
    GameObject::Create("CityKeys")->AddComponent<CityKeys>();
    GameObject* canvas = ui::Canvas("GameplayCanvas");
    // The chase button appears when the saved value is exactly 1; a profile without the key reads
    // 0 and gets free driving.
    BuildControls(canvas, h, PlayerPrefs::GetInt(ProfileKeys::PoliceChaseGameplay, 0) == 1);
    BuildCityJobScreens(canvas, h);
    BuildPauseScreen(canvas, h);
    BuildQuality(canvas, city);
    BuildLoadingScreen();
    clock.Mark("screens");
    // Logged after the last mark, so a build that stopped early leaves no timing line.
    Log::Debug(clock.Line());
}

}  // namespace scenes
