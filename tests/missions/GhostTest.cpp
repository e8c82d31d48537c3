/*
 * Drives one stunt level with a scripted driver and checks the ghost made from the best run, the
 * file that holds it and the replay of the last run. DriveToFinish can hold the car at the start
 * for a number of fixed steps, which makes one run slower than another by a known time on the same
 * line. Its results are compared with the race's own record and with the file read back from disk.
 * Retry works from the complete screen, so it has to follow a finished drive. Many checks ask for
 * exact equality and so rely on the physics repeating itself step for step.
 */
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "StuntsFixture.h"
#include "missions/CourseDriver.h"
#include "missions/CourseLibrary.h"
#include "missions/ghost/GhostFile.h"
#include "missions/ghost/GhostRace.h"
#include "missions/ghost/GhostStore.h"
#include "missions/ghost/RunReplay.h"
#include "platform/Graphics.h"
#include "platform/UI.h"
#include "platform/persist/DataPath.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "platform/vehicle/VehicleCamera.h"
#include "sdk/ads/HouseAds.h"

using namespace platform;

namespace {

// The driver's course, the ghost file's path and the level started all use this number. The
// bad-file test also expects the text "course 5" for kLevel + 5, so that text has to change along
// with it.
constexpr int kLevel = 0;

// Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened yields an
// empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class GhostTest : public StuntsTest {
protected:
    static GhostRace* race() { return GhostRace::instance; }
    std::string GhostPath() const {
        return GhostStore::PathOf(data.str(), GhostRecord::Mode::Stunts, kLevel, 0);
    }
    // A file that does not decode is recorded as a failure, but the test goes on with the record
    // as it stands.
    GhostRecord Stored() const {
        GhostRecord r;
        std::string error;
        EXPECT_TRUE(GhostFile::Decode(ReadAll(GhostPath()), r, error)) << error;
        return r;
    }

    // Starts the engine and lets the course's scripted driver take the car to the complete screen,
    // after waiting on the handbrake for `idleSteps` fixed steps (a slower run of the same line).
    bool DriveToFinish(int idleSteps, const std::function<void()>& eachFrame = nullptr) {
        CourseData course;
        std::string error;
        if (!CourseLibrary::LoadCourse(CourseLibrary::kStuntsFolder, kLevel, course, error)) return false;
        if (!host->Click("EngineStart_Btn")) return false;
        Ref<CourseDriver> driver(CourseDriver::Attach(car(), course));
        // With idleSteps at 100, steps 0 to 99 hold the handbrake and step 100 is the first the
        // driver decides. A Ref turns null once its object is gone, so the script then holds the
        // brake instead of calling a destroyed driver.
        car()->GetComponent<ScriptedDriver>()->script = [driver, idleSteps](int step) {
            return step < idleSteps || !driver ? VehicleInput{0, 0, 0, 1, 0} : driver->Decide();
        };
        bool ok = host->RunUntil(
            [&] {
                // Runs before the end check, so the callback also sees the frame in which the
                // complete screen appears.
                if (eachFrame) eachFrame();
                return mm()->MissionCompleteScreen->activeSelf();
            },
            200);
        // A new best is written off the frame: wait (in wall time) until the file is in place.
        for (int i = 0; ok && race()->saving() && i < 10000; ++i) {
            // Stepping frames alone might use up the loop before the write has had any real time;
            // the sleep provides that, and the frame lets the race go on. With 10000 rounds of at
            // least 1 ms the wait can last ten seconds or more.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            host->StepFrames(1);
        }
        // Reports where the car got stuck or failed, since a bare false would tell the caller
        // nothing about it.
        if (!ok) {
            Vec3 p = car()->transform().position();
            ADD_FAILURE() << "failed=" << mm()->isMissionFailed
                          << " gates=" << ParkourMission::instance->lastCheckpointReachedIndex
                          << " pos=" << p.x << "," << p.y << "," << p.z
                          << " step=" << car()->GetComponent<ScriptedDriver>()->step()
                          << " engine=" << mm()->car_Controller->engineRunning();
        }
        return ok;
    }
    // The read-out as each gate is passed (and at the finish), and its colour at the first gate.
    void WatchGates(std::vector<std::string>& texts, Color& firstColour) {
        // One text is expected for each gate passed and one more for the finish. With two gates
        // passed and one text stored, the second is added now; with two stored, nothing happens. A
        // call adds at most one text, so this has to run every frame.
        const size_t passed = race()->run().gateSteps.size() + (race()->finished() ? 1 : 0);
        if (passed <= texts.size()) return;
        Text* diff = race()->diffText.get();
        // A hidden read-out is stored under its own word, so it fails the text comparison instead
        // of leaving the list short.
        texts.push_back(diff->gameObject()->activeSelf() ? diff->text : "(hidden)");
        if (texts.size() == 1) firstColour = diff->color;
    }
    // The complete screen's restart, closing the advert it may bring as soon as its close button shows.
    bool Retry() {
        if (!host->Click("CompleteRestart_Btn")) return false;
        // Keeps hold of the finished level's manager. Waiting for this Ref to turn null proves the
        // old level is gone; without that, the other conditions could already hold in the level
        // just finished.
        Ref<StuntsMissionManager> old(mm());
        return host->RunUntil(
            [&] {
                if (sdk::ads::HouseAds::IsFullScreenShowing()) sdk::ads::HouseAds::CloseFullScreen();
                return !old && mm() && mm()->currentPlayer && !sdk::ads::HouseAds::IsFullScreenShowing();
            },
            30);
    }
};

TEST_F(GhostTest, TheBestRunDrivesAsAGhostAndOnlyAFasterRunReplacesIt) {
    ASSERT_TRUE(StartLevel(false, kLevel));
    ASSERT_FALSE(race()->hasGhost());
    // 100 idle steps leave room for both a slower run, with 200, and a faster one, with none.
    ASSERT_TRUE(DriveToFinish(100));
    // A copy, because the next run will be recorded in the race's own record.
    const GhostRecord first = race()->run();
    const int gates = static_cast<int>(course()->CheckPoints.size());
    ASSERT_EQ(static_cast<int>(first.gateSteps.size()), gates);
    const GhostRecord stored = Stored();
    ASSERT_EQ(stored.steps(), first.steps());
    EXPECT_EQ(stored.gateSteps, first.gateSteps);
    EXPECT_EQ(stored.inputs, first.inputs);
    for (int n : {0, first.steps() / 2, first.steps() - 1}) {
        EXPECT_EQ(stored.poses[n].position, first.poses[n].position) << n;
        // Positions come back exactly, but the file stores rotations in quantised form, so they
        // are compared by their dot product, which is 1 for equal unit quaternions.
        EXPECT_NEAR(glm::dot(stored.poses[n].rotation, first.poses[n].rotation), 1.0f, 1e-6f) << n;
    }
    const std::string bestBytes = ReadAll(GhostPath());
    EXPECT_LT(bestBytes.size(), 300u * 1024);

    // Retry: the ghost waits at the start, then follows the stored run step for step, untouched by
    // a car that starts two seconds later.
    ASSERT_TRUE(Retry());
    host->StepFrames(3);
    ASSERT_TRUE(race()->hasGhost());
    GameObject* ghost = race()->ghostCar();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->transform().position(), stored.poses[0].position);
    // With neither colliders nor bodies the ghost cannot push the car or set off a trigger.
    EXPECT_EQ(ghost->GetComponentsInChildren<Collider>(true).size(), 0u);
    EXPECT_EQ(ghost->GetComponentsInChildren<Rigidbody>(true).size(), 0u);
    // The car's drawn shape, every triangle of it, in one see-through mesh.
    const auto renderers = ghost->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    // The sums are of mesh indices, compared on both sides, so the single ghost mesh must hold as
    // many as all the car's enabled renderers together.
    size_t triangles = 0;
    for (MeshRenderer* r : car()->GetComponentsInChildren<MeshRenderer>())
        if (r->enabled()) triangles += r->mesh->indices.size();
    EXPECT_EQ(renderers[0]->mesh->indices.size(), triangles);
    EXPECT_LT(renderers[0]->material()->color().a, 0.5f);
    EXPECT_FALSE(renderers[0]->castShadows);
    EXPECT_FALSE(renderers[0]->enabled()) << "faded out while it sits inside the waiting car";
    bool seenApart = false;
    int checked = 0;
    std::vector<std::string> gateTexts;
    Color firstColour;
    ASSERT_TRUE(DriveToFinish(200, [&] {
        GhostRace* r = race();
        const int n = r->ghostStep();
        // Samples every 37th step once recording has begun, and stops before the ghost reaches its
        // last pose.
        if (r->run().steps() > 0 && n < stored.steps() - 1 && r->run().steps() % 37 == 0) {
            // The ghost keeps level with the newest recorded pose: after 37 recorded steps, both
            // stand at index 36.
            EXPECT_EQ(n, r->run().steps() - 1);
            EXPECT_EQ(r->ghostCar()->transform().position(), stored.poses[n].position) << n;
            EXPECT_NEAR(std::fabs(glm::dot(r->ghostCar()->transform().rotation(), stored.poses[n].rotation)),
                        1.0f, 1e-5f);
            ++checked;
        }
        WatchGates(gateTexts, firstColour);
        // Needs to hold on one frame only: seenApart stays true once set. Within 3.5 of the car
        // nothing is asked, because the ghost fades there.
        auto* look = r->ghostCar()->GetComponent<MeshRenderer>();
        if (glm::distance(r->ghostCar()->transform().position(), car()->transform().position()) > 3.5f)
            seenApart = seenApart || (look->enabled() && look->material()->color().a == GhostRace::kAlpha);
    }));
    // The sampled checks sit inside a condition, so this proves they really ran: more than 10
    // samples take at least 11 x 37 = 407 steps.
    EXPECT_GT(checked, 10);
    EXPECT_TRUE(seenApart) << "drawn whole once apart from the car";
    // Two seconds behind at every gate and at the finish, in red.
    ASSERT_EQ(static_cast<int>(gateTexts.size()), gates + 1);
    // This run idled 200 steps against the ghost's 100; the 100 steps between them make 2.0 s, at
    // 0.02 s a step.
    for (const std::string& t : gateTexts) EXPECT_EQ(t, "+2.0 s");
    EXPECT_GT(firstColour.r, 0.9f);
    EXPECT_LT(firstColour.g, 0.5f);
    EXPECT_GT(race()->run().steps(), first.steps());
    EXPECT_EQ(ReadAll(GhostPath()), bestBytes) << "a slower run must keep the old ghost";

    // No idling: ahead at every gate in green, and this run becomes the ghost.
    ASSERT_TRUE(Retry());
    // WatchGates goes by the size of this list: left full, it would add no texts and would not
    // take the first gate's colour again.
    gateTexts.clear();
    ASSERT_TRUE(DriveToFinish(0, [&] { WatchGates(gateTexts, firstColour); }));
    ASSERT_EQ(static_cast<int>(gateTexts.size()), gates + 1);
    // The ghost is still the first run, since the slower one was not stored: 0 idle steps against
    // 100 is 100 steps, or 2.0 s, ahead.
    for (const std::string& t : gateTexts) EXPECT_EQ(t, "-2.0 s");
    EXPECT_GT(firstColour.g, 0.9f);
    EXPECT_LT(firstColour.r, 0.5f);
    EXPECT_LT(race()->lastDiff(), -1.5);
    host->StepFrames(1);
    EXPECT_FALSE(race()->diffText->gameObject()->activeSelf()) << "not over the complete screen";
    EXPECT_EQ(Stored().steps(), race()->run().steps());
    EXPECT_LT(race()->run().steps(), first.steps());

    // The same run with no ghost at all goes exactly as it did beside one.
    const GhostRecord besideGhost = race()->run();
    // Has to happen before the restart, so that the new level finds no file to make a ghost from.
    std::remove(GhostPath().c_str());
    ASSERT_TRUE(Retry());
    ASSERT_TRUE(DriveToFinish(0));
    EXPECT_FALSE(race()->hasGhost());
    // Equal lengths are asserted first because the loop indexes both runs by the same step. The
    // poses are then compared exactly, as even a tiny push from the ghost would show up in them.
    ASSERT_EQ(race()->run().steps(), besideGhost.steps());
    for (int n = 0; n < besideGhost.steps(); ++n) {
        ASSERT_EQ(race()->run().poses[n].position, besideGhost.poses[n].position) << n;
        ASSERT_EQ(race()->run().poses[n].rotation, besideGhost.poses[n].rotation) << n;
    }
}

TEST_F(GhostTest, DiffTextsRoundToTenthsWithTheirSign) {
    // A value that rounds to zero loses its sign, so -0.04 reads "0.0 s"; 12.36 rounds up to
    // "+12.4 s", and a whole minute stays in seconds, as in "-61.0 s".
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{-0.8, "-0.8 s"}, {1.2, "+1.2 s"},    {0.0, "0.0 s"},
                 {-0.04, "0.0 s"}, {12.36, "+12.4 s"}, {-61.0, "-61.0 s"}};
    for (const auto& c : cases) EXPECT_EQ(GhostRace::DiffText(c.seconds), c.text) << c.seconds;
}

// Builds a short run without driving. Poses and inputs change along the run, so mixed-up entries
// would show, and the gates are spread evenly inside it: 12 steps and 2 gates give gate steps 4
// and 8.
GhostRecord SmallRun(int course, int steps, int gates) {
    GhostRecord r;
    r.course = course;
    for (int i = 0; i < steps; ++i) {
        r.poses.push_back({Vec3(i * 0.5f, 1.25f, -i * 0.1f), glm::angleAxis(i * 0.05f, Vec3(0, 1, 0))});
        r.inputs.push_back({i < 5 ? 0.0f : 1.0f, 0, std::sin(i * 0.3f), 0, i > 7 ? 1.0f : 0.0f});
    }
    for (int g = 0; g < gates; ++g) r.gateSteps.push_back((g + 1) * steps / (gates + 1));
    return r;
}

TEST_F(GhostTest, FileReadsBackAndRefusesEveryCutAndEveryFlippedByte) {
    const GhostRecord run = SmallRun(3, 12, 2);
    const std::string bytes = GhostFile::Encode(run);
    GhostRecord back;
    std::string error;
    ASSERT_TRUE(GhostFile::Decode(bytes, back, error)) << error;
    EXPECT_EQ(back.inputs, run.inputs);
    EXPECT_EQ(back.gateSteps, run.gateSteps);
    EXPECT_EQ(back.course, 3);
    for (size_t i = 0; i < run.poses.size(); ++i) {
        EXPECT_EQ(back.poses[i].position, run.poses[i].position);
        // Compared exactly with the quantised rotation, which is what the file can hold, and then
        // loosely with the original to bound the loss.
        EXPECT_EQ(back.poses[i].rotation, GhostFile::Quantised(run.poses[i]).rotation);
        EXPECT_NEAR(glm::dot(back.poses[i].rotation, run.poses[i].rotation), 1.0f, 1e-6f);
    }
    // Course 9 differs from the file's course 3, so a refused decode that had already written the
    // course would be noticed at the end.
    GhostRecord untouched = SmallRun(9, 3, 0);
    // Starts from an empty string and goes up to a file short of its last byte.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(GhostFile::Decode(bytes.substr(0, cut), untouched, error)) << cut;
        EXPECT_FALSE(error.empty());
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        // Flips a single bit in a fresh copy, so each pass tests the damage to one byte on its
        // own.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x10);
        EXPECT_FALSE(GhostFile::Decode(damaged, untouched, error)) << i;
    }
    EXPECT_EQ(untouched.course, 9) << "a refused file leaves the record as it was";

    // Whole and checksummed but not sound: a pose that is no place.
    GhostRecord nan = run;
    nan.poses[4].position.y = std::nanf("");
    // Encode computes the checksum over the bad value too, so the checksum matches and the refusal
    // has to come from the check of the poses.
    EXPECT_FALSE(GhostFile::Decode(GhostFile::Encode(nan), untouched, error));
    EXPECT_NE(error.find("pose 4"), std::string::npos) << error;
}

TEST_F(GhostTest, ABadGhostFileIsIgnoredWithALogLineAndReplacedByTheNextRun) {
    ASSERT_TRUE(StartLevel(false, kLevel));
    const int gates = static_cast<int>(course()->CheckPoints.size());
    // Right course and right number of gates, so each case made from it is refused for its own
    // damage alone.
    const std::string good = GhostFile::Encode(SmallRun(kLevel, 40, gates));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x01;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 9), "checksum"},
        {"damaged", flipped, "checksum"},
        {"another course", GhostFile::Encode(SmallRun(kLevel + 5, 40, gates)), "course 5"},
        {"other gates", GhostFile::Encode(SmallRun(kLevel, 40, gates + 1)), "gates"},
        {"not a ghost", "SQLite format 3\0 and more", "not a ghost file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file has to be in place before the level starts, which is when it is read. This also
        // replaces the good ghost that the previous case's run left behind.
        WriteAll(GhostPath(), c.bytes);
        host->log().Clear();
        ASSERT_TRUE(StartLevel(false, kLevel));
        host->StepFrames(3);
        EXPECT_FALSE(race()->hasGhost());
        EXPECT_EQ(race()->ghostCar(), nullptr);
        EXPECT_TRUE(host->log().Contains("ignored")) << "no log line";
        EXPECT_TRUE(host->log().Contains(c.says));
        ASSERT_TRUE(DriveToFinish(0));
        // With the bad file ignored there is no time to beat, so this run is stored whatever its
        // length, and the file must decode again.
        EXPECT_EQ(Stored().steps(), race()->run().steps());
    }
}

TEST_F(GhostTest, TheSettingSwitchesTheGhostOffButBestRunsAreStillKept) {
    Boot();
    ASSERT_TRUE(host->Click("Settings_Btn"));
    EXPECT_EQ(host->TextOf("GhostCar_Text"), "On");
    ASSERT_TRUE(host->Click("GhostCar"));
    EXPECT_EQ(host->TextOf("GhostCar_Text"), "Off");
    // The preference is the reverse of the label: "Off" is stored as HideGhost 1.
    EXPECT_EQ(host->PrefInt("HideGhost"), 1);
    ASSERT_TRUE(StartLevel(false, kLevel));
    ASSERT_TRUE(DriveToFinish(0));
    EXPECT_TRUE(persist::FileExists(GhostPath()));
    ASSERT_TRUE(Retry());
    ASSERT_TRUE(DriveToFinish(50));
    // The stored run is still loaded, so that new runs can be measured against it; only the ghost
    // car and the read-out are left out.
    EXPECT_TRUE(race()->hasGhost());
    EXPECT_EQ(race()->ghostCar(), nullptr);
    EXPECT_FALSE(race()->diffText->gameObject()->activeSelf());
}

TEST_F(GhostTest, TheLastRunReplaysFromTheCompleteScreenPausesAndSwitchesViews) {
    ASSERT_TRUE(StartLevel(false, kLevel));
    EXPECT_FALSE(host->IsActive("Replay_Btn"));
    ASSERT_TRUE(DriveToFinish(0));
    // The balance, the run and the car's position are kept here to show at the end that the replay
    // changed neither the wallet nor the real car.
    const int cash = host->PrefInt("TotalCash");
    const GhostRecord run = race()->run();
    const Vec3 parked = car()->transform().position();
    // Behind the complete screen the view circles the car; the replay is watched through the driving views.
    host->StepFrames(2);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name, "FinishOrbitCam");
    ASSERT_TRUE(host->Click("Replay_Btn"));
    host->StepFrames(1);
    EXPECT_EQ(Camera::main(), mm()->PlayerCamera->viewCamera());
    EXPECT_FALSE(mm()->MissionCompleteScreen->activeSelf());
    ASSERT_TRUE(host->IsActive("ReplayBar"));
    GameObject* replayCar = RunReplay::instance->replayCar();
    ASSERT_NE(replayCar, nullptr);
    EXPECT_EQ(mm()->PlayerCamera->follow.get(), replayCar);
    EXPECT_EQ(mm()->PlayerCamera->mode(), VehicleCamera::Mode::Chase);

    host->StepSeconds(3);
    const double at = RunReplay::instance->step();
    // The replay's position counts in recorded steps, so three seconds are 3 / stepSeconds of
    // them; the tolerance of 2 allows for frames that do not fall on a step.
    EXPECT_NEAR(at, 3.0 / run.stepSeconds, 2);
    // The replay may stand between two steps, so the index is cut down to the earlier pose and the
    // car only has to be near it.
    EXPECT_LT(glm::distance(replayCar->transform().position(), run.poses[size_t(at)].position), 1.0f);
    ASSERT_TRUE(host->Click("ReplayPause_Btn"));
    EXPECT_EQ(host->TextOf("ReplayPause_Btn"), "PLAY");
    const Vec3 held = replayCar->transform().position();
    host->StepSeconds(1);
    EXPECT_EQ(replayCar->transform().position(), held);
    ASSERT_TRUE(host->Click("ReplayCamera_Btn"));
    EXPECT_EQ(mm()->PlayerCamera->mode(), VehicleCamera::Mode::Cinematic);
    ASSERT_TRUE(host->Click("ReplayPause_Btn"));
    host->StepSeconds(1);
    // One second at 0.02 s a step is about 50 steps; asking for more than 40 leaves some slack.
    EXPECT_GT(RunReplay::instance->step(), at + 40);

    // To the end and back: the course saw nothing of it.
    host->StepSeconds(run.seconds());
    // Four seconds have already been played, so waiting the run's full length goes past its end,
    // where the replay pauses by itself.
    EXPECT_TRUE(RunReplay::instance->paused());
    ASSERT_TRUE(host->Click("ReplayClose_Btn"));
    host->StepFrames(1);
    EXPECT_EQ(Camera::main()->gameObject()->name, "FinishOrbitCam");
    EXPECT_TRUE(mm()->MissionCompleteScreen->activeSelf());
    EXPECT_FALSE(replayCar->activeSelf());
    EXPECT_EQ(mm()->PlayerCamera->follow.get(), nullptr);
    // The replay passed the same gates and finish with a car of its own, so the real one must not
    // have moved, failed or been paid again.
    EXPECT_EQ(car()->transform().position(), parked);
    EXPECT_FALSE(mm()->isMissionFailed);
    EXPECT_EQ(host->PrefInt("TotalCash"), cash);
}

}  // namespace
