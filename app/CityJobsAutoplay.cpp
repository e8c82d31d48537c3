/*
 * Plays two city jobs from start to end and checks that the game answers as it should: a taxi fare
 * and the speed cameras. Both enter the city through the shared helper, start the engine and then
 * compare panels, texts and the profile's cash before and after. The taxi run goes through its
 * stages in a fixed order, each relying on the state the last one left. The camera run keeps the
 * car lapping and changes its speed until it has seen a paid pass, a failed pass and an ignored
 * one. The exit code is 0 only when the checks hold.
 */
#include "CityJobsAutoplay.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "CityAutoplay.h"
#include "city/CityLoader.h"
#include "city/DashboardReading.h"
#include "city/Gameplay_Handler.h"
#include "city/speedcam/SpeedCameraTrigger.h"
#include "city/taxi/TaxiMission_Handler.h"
#include "city/taxi/Taxi_Girl.h"
#include "city/traffic/TrafficCar.h"
#include "missions/ParkingDriver.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"
#include "profile/ProfileKeys.h"

using namespace platform;

bool IsCityJobAutoplay(const std::string& spec) {
    return spec == "city:taxi" || spec == "city:speedcam";
}

namespace {

// An empty reference counts as hidden, and so does an active object under a hidden parent.
bool Shown(const Ref<GameObject>& go) {
    return go && go->activeInHierarchy();
}

// Read from the profile, so differences show what was really credited and not what a panel says.
int Cash() {
    return PlayerPrefs::GetInt(ProfileKeys::TotalCash, 0);
}

// Drives to a point on the road and stops there, through the scripted parker's input record.
void DriveTo(GameObject* car, const CityPlace& to, float kmh) {
    // A plan of one leg with one point, with the same speed given to both. The city handler must
    // exist when this is called.
    ParkingData plan;
    ParkerLeg leg;
    leg.speed = kmh;
    leg.points.push_back({to.ground(), kmh});
    plan.parker.push_back(leg);
    // The points are world positions: the city controller's object stands at the origin.
    ParkingDriver::Attach(car, plan, Gameplay_Handler::instance->transform());
}

// The whole metres of "Distance: 42M"; -1 when the text is not one.
int Metres(const Ref<Text>& t) {
    // The prefix test runs first, so back() is not reached on an empty text.
    if (!t || t->text.rfind("Distance: ", 0) != 0 || t->text.back() != 'M') return -1;
    // The prefix has 10 characters and the closing M is one more: "Distance: 42M" is 13 long, so 2
    // characters from position 10 give "42".
    return DashboardReading::Parse(t->text.substr(10, t->text.size() - 11));
}

// Returns false so that a stage can print its reason and leave in one statement.
bool Fail(const char* what) {
    std::printf("city:taxi: %s\n", what);
    return false;
}

// Marker, accept and start: the city empties and the job's bay appears.
bool TakeJob(AutoplayRun& run, Gameplay_Handler& h, GameObject* car, const CityTaxiJob& job) {
    DriveTo(car, job.at, 25);
    // The panel alone is not enough: the car must also have come to rest, or it would still be
    // rolling when the job begins. DriveTo has to run first, because the condition uses the driver
    // it attaches.
    if (!run.StepUntil(
            [&] { return Shown(h.TaxiMissionStartPanel) && car->GetComponent<ParkingDriver>()->holding(); },
            40))
        return Fail("the marker did not offer the job");
    // The panel is checked with no frame in between, so the click itself has to bring it up.
    if (!AutoplayRun::Click("TaxiAccept_Btn") || !Shown(h.TaxiInstructionPanel))
        return Fail("accepting did not show the instructions");
    if (Shown(h.MissionTriggers) || Shown(h.Traffic)) return Fail("the markers or the traffic stayed");
    // PickUp uses this instance without a test, so its absence is caught here.
    if (!AutoplayRun::Click("TaxiStart_Btn") || !TaxiMission_Handler::instance)
        return Fail("starting did not switch the job on");
    return true;
}

// Into the bay until the gauge is full and the passenger has walked over and got in.
bool PickUp(AutoplayRun& run, Gameplay_Handler& h, GameObject* car, const CityTaxiJob& job) {
    TaxiMission_Handler& mission = *TaxiMission_Handler::instance;
    DriveTo(car, job.pickup, 20);
    bool pictured = !run.pictures();
    // The condition doubles as a hook on each frame: once the gauge is past 55% it takes the
    // picture by stepping a frame of its own, and the flag keeps that to one.
    if (!run.StepUntil(
            [&] {
                if (!pictured && h.ParkingImage && Shown(Ref<GameObject>(h.ParkingImage->gameObject())) &&
                    h.ParkingImage->fillAmount > 0.55f) {
                    run.Step(run.ShotPath("taxi_pickup"));
                    pictured = true;
                }
                // Without a passenger the answer is false, so the wait simply goes on.
                return mission.taxi_girl && mission.taxi_girl->boarded();
            },
            60))
        return Fail("the passenger never got in");
    // Boarding has to hide one bay, show the other and give the controls back, all by the time it
    // is reported.
    if (Shown(mission.PickupPoint) || !Shown(mission.DropoutPoint) || !Shown(h.MobileControls))
        return Fail("boarding did not swap the bay for the drop-off");
    return true;
}

// first and last go back to the caller for the summary line: the reading at the start and the
// latest valid one.
bool DropOff(AutoplayRun& run, Gameplay_Handler& h, GameObject* car, const CityTaxiJob& job, int& first,
             int& last) {
    // One frame lets the read-out be written before it is parsed.
    run.Step();
    // -1 means no readable text and 0 would mean the car is already there; either fails.
    first = Metres(h.TaxiCheckPointDestination);
    if (first <= 0 || !Shown(h.TaxiDestination_BG)) return Fail("no distance read-out on the screen");
    DriveTo(car, job.dropoff, 40);
    // Two seconds of driving put the car under way for the picture. Readings in that time are not
    // compared.
    if (run.pictures()) {
        run.StepUntil([] { return false; }, 2);
        run.Step(run.ShotPath("taxi_dropoff"));
    }
    last = first;
    bool countsDown = true;
    if (!run.StepUntil(
            [&] {
                int now = Metres(h.TaxiCheckPointDestination);
                // Whole metres may flicker by one: after 42, 43 is accepted and 44 is not. A
                // single larger rise settles it, since the flag is not set again.
                if (now > last + 1) countsDown = false;
                // An unreadable text gives -1 and is skipped, so the last good value stays for the
                // comparison and the summary.
                if (now >= 0) last = now;
                return Shown(h.TaxiMissionCompletePanel);
            },
            90))
        return Fail("the drop-off was never reached");
    // Judged after arrival, so a drive that never gets there is reported as that.
    if (!countsDown) return Fail("the distance went up on the way");
    return true;
}

}  // namespace

int RunTaxiAutoplay(AutoplayRun& run) {
    CityData city;
    std::string error;
    if (!CityLoader::LoadFile(CityLoader::ShippedPath(), city, error) || city.taxiJobs.empty()) {
        // A file that loads but holds no jobs leaves the error empty, so that case has its own
        // text.
        std::printf("city:taxi: %s\n", error.empty() ? "the city has no taxi jobs" : error.c_str());
        return 1;
    }
    if (!EnterCity(run, false)) {
        std::printf("city:taxi: the city did not open from the menu\n");
        return 1;
    }
    Gameplay_Handler& h = *Gameplay_Handler::instance;
    run.StepUntil([] { return false; }, 6);  // the cinematic view, and the traffic found
    // Fail returns false, which would be exit code 0, so the comma puts 1 in its place.
    if (!AutoplayRun::Click("EngineStart_Btn")) return Fail("no engine-start button"), 1;
    GameObject* car = h.currentPlayer.get();
    const CityTaxiJob& job = city.taxiJobs[0];
    const int before = Cash();
    int first = 0, last = 0;
    // The stages run left to right and stop at the first that fails, which has already printed
    // why.
    if (!TakeJob(run, h, car, job) || !PickUp(run, h, car, job) || !DropOff(run, h, car, job, first, last))
        return 1;
    // Taken before the continue button; the total is compared again afterwards, so a second
    // payment on that click would show.
    const int paid = Cash() - before;
    run.StepUntil([] { return false; }, 3);  // the job-complete music starts after 2 s
    if (run.pictures()) run.Step(run.ShotPath("taxi_complete"));
    // Kept before the job is closed, because the name is also the profile key that marks this job
    // as done.
    const std::string jobName = TaxiMission_Handler::instance->gameObject()->name;
    if (!AutoplayRun::Click("TaxiContinue_Btn")) return Fail("no continue button"), 1;
    run.StepUntil([] { return false; }, 1);
    // The markers as a group must be back while the finished job's own marker stays hidden. A city
    // without a traffic object passes that part.
    const bool restored = Shown(h.MissionTriggers) && !Shown(h.CurrentMissionTrigger) &&
                          Shown(h.MobileControls) && (!h.Traffic || Shown(h.Traffic)) &&
                          !Shown(h.TaxiDestination_BG);
    std::printf(
        "city:taxi: job %s: picked up, drop-off read %d M then %d M, fare %d cash (total %d), marks %s=%d "
        "%s=%d, "
        "city %s\n",
        jobName.c_str(), first, last, paid, Cash() - before, ProfileKeys::TaxiMissionCompleted,
        PlayerPrefs::GetInt(ProfileKeys::TaxiMissionCompleted, 0), jobName.c_str(),
        PlayerPrefs::GetInt(jobName, 0), restored ? "restored" : "NOT restored");
    return paid == 100 && Cash() - before == 100 && restored && PlayerPrefs::GetInt(jobName, 0) == 1 ? 0 : 1;
}

namespace {

// Tallies of the camera run. Wrong payments are counted apart from the passes, so one does not
// stop the run at once but still fails it at the end.
struct CamWatch {
    std::vector<Ref<SpeedCameraTrigger>> cameras;
    int successes = 0, failures = 0, ignored = 0, flashes = 0;
    int paidWrong = 0;
    std::string log;
};

// The camera whose volume the car's centre is in, if any (removed ones too).
SpeedCameraTrigger* CameraAt(const CamWatch& w, const Vec3& p) {
    for (const auto& c : w.cameras)
        if (c) {
            // Measured in the camera's own axes, so its heading does not matter: 3 m along z and
            // 12 m across x, with height ignored. A local point (4, 0, 1) is inside and (4, 0, 2)
            // is not.
            Vec3 local = c->transform().InverseTransformPoint(p);
            if (std::abs(local.z) < 1.5f && std::abs(local.x) < 6.0f) return c.get();
        }
    return nullptr;
}

// Used to name the camera behind a failed pass, as the animation itself does not tell. Null when
// no camera is left.
SpeedCameraTrigger* Nearest(const CamWatch& w, const Vec3& p) {
    SpeedCameraTrigger* best = nullptr;
    for (const auto& c : w.cameras)
        if (c && (!best || math::Distance(c->transform().position(), p) <
                               math::Distance(best->transform().position(), p)))
            best = c.get();
    return best;
}

// A success: the reward is in the profile before the panel, the game stands still until continue.
bool Celebrate(AutoplayRun& run, Gameplay_Handler& h, CamWatch& w, SpeedCameraTrigger& cam, int before) {
    // before is the cash from ahead of the frame in which the camera vanished, so a reward paid in
    // that frame is part of the difference.
    if (!run.StepUntil([&] { return Shown(h.SpeedCamSuccessPanel); }, 3)) return false;
    const int paid = Cash() - before;
    if (run.pictures()) run.Step(run.ShotPath("speedcam_success"));
    const double frozenAt = run.engine().time();
    // These 2 s are counted in frames, so the wait ends although the game's clock should not move.
    run.StepUntil([] { return false; }, 2);
    const bool frozen = run.engine().time() == frozenAt && run.engine().timeScale() == 0;
    if (!AutoplayRun::Click("SpeedCamContinue_Btn")) return false;
    const bool gone = !cam.gameObject()->activeInHierarchy() && !cam.Parent->activeSelf();
    w.log += Str("  passed at ", cam.speed, " km/h for ", cam.MaxSpeed, ": paid ", paid, ", game ",
                 frozen ? "frozen" : "NOT frozen", " until continue, camera ",
                 gone ? "removed" : "still there", "\n");
    if (paid != cam.reward) ++w.paidWrong;
    // The payment is judged through paidWrong; this result covers the freeze, the removal and the
    // clock running again after continue.
    return frozen && gone && run.engine().timeScale() == 1;
}

bool FailedPass(AutoplayRun& run, Gameplay_Handler& h, CamWatch& w, SpeedCameraTrigger& cam, int before) {
    // Both texts are copied before any more frames run, while they still belong to this pass.
    const std::string shown = h.SpeedCamCurrentSpeedText ? h.SpeedCamCurrentSpeedText->text : "";
    const std::string asked = h.SpeedCamRequiredSpeedText ? h.SpeedCamRequiredSpeedText->text : "";
    if (run.pictures()) {
        // First gives the animation a moment to hide the number, then waits for it to come back,
        // so the picture has it in view.
        run.StepUntil([&] { return !Shown(Ref<GameObject>(h.SpeedCamCurrentSpeedText->gameObject())); }, 0.1);
        run.StepUntil([&] { return Shown(Ref<GameObject>(h.SpeedCamCurrentSpeedText->gameObject())); }, 2);
        run.Step(run.ShotPath("speedcam_failed"));
    }
    // The animation plays itself out and hides again.
    const bool reset = run.StepUntil([&] { return !Shown(h.SpeedCamFailedAnim); }, 6);
    w.log +=
        Str("  passed at ", cam.speed, " km/h for ", cam.MaxSpeed, ": shown \"", shown, "\" against \"",
            asked, "\", paid ", Cash() - before, reset ? ", animation reset" : ", animation stuck", "\n");
    if (Cash() != before) ++w.paidWrong;
    // The texts must match the camera's own numbers: a speed of 62 has to read "62 KM/h". Unlike
    // after a paid pass, the camera must still be standing.
    return reset && shown == std::to_string(cam.speed) + " KM/h" &&
           asked == std::to_string(cam.MaxSpeed) + " KM/h" && cam.gameObject()->activeInHierarchy();
}

}  // namespace

int RunSpeedCamAutoplay(AutoplayRun& run) {
    CityData city;
    std::string error;
    if (!CityLoader::LoadFile(CityLoader::ShippedPath(), city, error))
        return std::printf("city:speedcam: %s\n", error.c_str()), 1;
    if (!EnterCity(run, false)) return std::printf("city:speedcam: the city did not open from the menu\n"), 1;
    Gameplay_Handler& h = *Gameplay_Handler::instance;
    run.StepUntil([] { return false; }, 1.5);
    if (!AutoplayRun::Click("EngineStart_Btn"))
        return std::printf("city:speedcam: no engine-start button\n"), 1;
    GameObject* car = h.currentPlayer.get();
    CamWatch w;
    // Gathered once before the car sets off, so a camera switched off by a pass is still in the
    // list.
    for (SpeedCameraTrigger* c : run.engine().FindObjectsOfType<SpeedCameraTrigger>())
        w.cameras.emplace_back(c);
    TrafficCar* lap = DriveLap(car, city);
    lap->mayEnter = nullptr;  // a driver after a camera does not wait at the lights
    lap->cruiseSpeed = 115;
    bool pictured = !run.pictures(), ok = true;
    // Remembers the cameras already dealt with, since a removed one stays inactive and would
    // otherwise count on each frame.
    std::set<const SpeedCameraTrigger*> removed;
    // The camera whose volume the car was in on the previous frame, so that a slow pass counts on
    // entry alone.
    SpeedCameraTrigger* inside = nullptr;
    const double start = run.engine().time();
    // Runs until each of the three outcomes was seen, or stops early on a failed check, after 400
    // s or when the city closes.
    while (Gameplay_Handler::instance && run.engine().time() - start < 400 && ok &&
           (w.successes == 0 || w.failures == 0 || w.ignored == 0)) {
        // Fast until a camera pays, then too slow for one, then under the cameras' notice.
        lap->cruiseSpeed = w.successes == 0 ? 115.0f : w.failures == 0 ? 62.0f : 30.0f;
        // Cash and panel states are taken ahead of the step, so what the frame changed shows up as
        // a difference.
        const int before = Cash();
        const bool flashWas = Shown(h.FlashScreen), failedWas = Shown(h.SpeedCamFailedAnim);
        run.Step();
        const Vec3 at = car->transform().position();
        // Counts the moment the flash comes on, not each frame it stays up.
        if (Shown(h.FlashScreen) && !flashWas) {
            ++w.flashes;
            // A few frames in, the flash has faded enough to show the street behind it.
            if (!pictured) {
                for (int i = 0; i < 5; ++i) run.Step();
                run.Step(run.ShotPath("speedcam_flash"));
            }
            pictured = true;
        }
        for (const auto& c : w.cameras)
            if (c && !c->Parent->activeSelf() && removed.insert(c.get()).second) {
                // Once a check has failed the short circuit skips further ones, and the loop ends
                // after this round.
                ok = ok && Celebrate(run, h, w, *c, before);
                ++w.successes;
            }
        if (Shown(h.SpeedCamFailedAnim) && !failedWas) {
            ok = ok && FailedPass(run, h, w, *Nearest(w, at), before);
            ++w.failures;
        }
        SpeedCameraTrigger* now = CameraAt(w, at);
        // Leaving the volume clears inside, so a later pass of the same camera counts again.
        // Faster entries are left to the two tests above.
        if (now && now != inside && now->Parent->activeSelf() &&
            DashboardReading::PlayerSpeed() <= SpeedCameraTrigger::kNoticeSpeed) {
            // Kept before the wait, during which the car may change speed.
            const int speed = DashboardReading::PlayerSpeed();
            run.StepUntil([] { return false; }, 0.5);
            // Half a second gives a late reaction time to appear before the pass is called quiet.
            const bool quiet = !Shown(h.FlashScreen) && !Shown(h.SpeedCamFailedAnim) && Cash() == before;
            w.log += Str("  passed at ", speed, " km/h for ", now->MaxSpeed, ": ",
                         quiet ? "nothing happened" : "SOMETHING happened", "\n");
            ok = ok && quiet;
            ++w.ignored;
        }
        inside = now;
    }
    std::printf("city:speedcam: %d paid, %d failed passes, %d ignored slow passes, %d flashes in %.0f s\n%s",
                w.successes, w.failures, w.ignored, w.flashes, run.engine().time() - start, w.log.c_str());
    // Each outcome must have occurred at least once, so a run that timed out without, say, a slow
    // pass fails even if nothing else went wrong.
    return ok && w.successes >= 1 && w.failures >= 1 && w.ignored >= 1 && w.paidWrong == 0 ? 0 : 1;
}
