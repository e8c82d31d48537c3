/*
 * Places a player car at the gates and fail zones of one stunt course and checks the gate order,
 * the respawn point, the re-arming of zones and the texts on screen. SetUp starts the level and
 * the engine, so a test begins with a running car and no gate passed. Tests move the car, then
 * read the results from the mission manager, the course and the log. Failing and reviving form a
 * cycle: a zone marks itself used when it fails the car, and a revive clears that mark.
 */
#include "StuntsFixture.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

// Stunt level 2 has four gates and, besides the zone under the road, a water pit and more.
class CourseTest : public StuntsTest {
protected:
    // A failed ASSERT here keeps the test body from running, so tests may index gates 0 to 2
    // without checking the count themselves.
    void SetUp() override {
        StuntsTest::SetUp();
        Boot();
        ASSERT_TRUE(StartLevel(false, 2));
        ASSERT_TRUE(host->Click("EngineStart_Btn"));
        ASSERT_GE(course()->CheckPoints.size(), 3u);
    }
    // at() throws on a bad index; a negative one becomes a huge size_t and throws as well.
    CheckPoint_Stunts* Gate(int i) { return course()->CheckPoints.at(static_cast<size_t>(i)).get(); }
    // A granted revive: what the rewarded video's success runs.
    void Revive() {
        mm()->RetryMissionFromLastCheckpoint();
        host->StepFrames(2);
    }
    // Searches the whole course, since levelFailTrigger refers to just one of its zones.
    std::vector<StuntsLevelFailed_Trigger*> Zones() {
        return course()->gameObject()->GetComponentsInChildren<StuntsLevelFailed_Trigger>(true);
    }
};

TEST_F(CourseTest, GatesCountOnlyInOrder) {
    EnterGate(0);
    EXPECT_EQ(course()->lastCheckpointReachedIndex, 0);
    EXPECT_EQ(course()->nextCheckpointIndex, 1);
    EXPECT_FALSE(Gate(0)->Checkpoint_Visual->activeSelf());
    EXPECT_FALSE(Gate(0)->boxCollider->enabled());

    // Gate 2 comes while gate 1 is expected: it stays open, and both the progress and the respawn
    // point remain at gate 0.
    EnterGate(2);
    EXPECT_TRUE(
        host->log().Contains(LogLevel::Warning, "Tried to pass checkpoint 2 out of order. Expected 1."));
    EXPECT_TRUE(host->log().Contains("Player entered Checkpoint: 2, but it wasn't the next expected one."));
    EXPECT_TRUE(Gate(2)->Checkpoint_Visual->activeSelf());
    EXPECT_TRUE(Gate(2)->boxCollider->enabled());
    EXPECT_EQ(course()->lastCheckpointReachedIndex, 0);
    EXPECT_EQ(course()->GetRespawnPointTransform(), &Gate(0)->DestinationTrigger->transform());

    // Driving back through a closed gate is not even reported.
    host->log().Clear();
    EnterGate(0);
    EXPECT_FALSE(host->log().Contains("Checkpoint Gate_0 entered"));
    // The refused entry at gate 2 must not have upset the sequence: gate 1 is still the one
    // accepted.
    EnterGate(1);
    EXPECT_EQ(course()->nextCheckpointIndex, 2);
}

TEST_F(CourseTest, DistanceLabelShowsWholeMetresToTheNextGate) {
    CheckPoint_Stunts* gate = Gate(0);
    Vec3 at = gate->DestinationTrigger->transform().position();
    // 12.9 back and 0.6 up gives a distance of about 12.91, which truncates to 12 where rounding
    // would give 13.
    PlaceCar(at - Vec3(0, 0, 12.9f) + Vec3(0, 0.6f, 0), 1);
    // Measured from where the car is after PlaceCar, not from the requested spot, because it may
    // have moved since.
    float d = math::Distance(at, car()->transform().position());
    EXPECT_EQ(gate->distance->text, "Distance = " + std::to_string(static_cast<int>(d)) + "M");
}

TEST_F(CourseTest, FailReviveRespawnCycle) {
    // No gate passed yet: the revive goes to the second start point, not the first.
    FallOff();
    EXPECT_TRUE(mm()->isMissionFailed);
    EXPECT_TRUE(host->IsActive("MissionFailedScreen"));
    EXPECT_FALSE(host->IsActive("PlayerControls"));
    // A kinematic body is no longer moved by forces, so the failed car stays put until the revive
    // undoes this.
    EXPECT_TRUE(car()->GetComponent<Rigidbody>()->isKinematic());
    StuntsLevelFailed_Trigger* zone = course()->levelFailTrigger.get();
    EXPECT_TRUE(zone->triggeredThisFail);
    EXPECT_FALSE(zone->failCollider->enabled());

    // A second fail while failed changes nothing.
    mm()->HandleMissionFail();
    // Counts the lines because the first fail already logged one; a repeat that was not ignored
    // would make it 2.
    EXPECT_EQ(host->log().Count("Mission Failed!"), 1);

    Revive();
    EXPECT_FALSE(mm()->isMissionFailed);
    EXPECT_FALSE(host->IsActive("MissionFailedScreen"));
    EXPECT_TRUE(host->IsActive("PlayerControls"));
    EXPECT_FALSE(car()->GetComponent<Rigidbody>()->isKinematic());
    Vec3 sec = course()->MissionStartPositionSec->transform().position();
    EXPECT_LT(math::Distance(car()->transform().position(), sec), 1.0f);
    // Without this gap, a car put on the first start point could also pass the check above.
    EXPECT_GT(math::Distance(sec, course()->MissionStartPosition->transform().position()), 1.0f);
    EXPECT_FALSE(zone->triggeredThisFail);
    EXPECT_TRUE(zone->failCollider->enabled());
    EXPECT_TRUE(host->log().Contains("ResetCurrentFailureTrigger called. Current trigger reference is: " +
                                     zone->gameObject()->name));

    // After a gate the revive goes to that gate's respawn point, and the zone fails the car again.
    EnterGate(0);
    // This fall can fail the car only because the revive switched the zone's collider back on.
    FallOff();
    EXPECT_TRUE(mm()->isMissionFailed);
    Revive();
    EXPECT_LT(
        math::Distance(car()->transform().position(), Gate(0)->DestinationTrigger->transform().position()),
        1.0f);
    EXPECT_FALSE(Gate(0)->Checkpoint_Visual->activeSelf());  // passed gates stay closed
    // A revive moves the car but does not rewind progress, so gate 1 is still next.
    EXPECT_EQ(course()->nextCheckpointIndex, 1);
}

TEST_F(CourseTest, EveryUsedZoneIsArmedAgainAfterARevive) {
    std::vector<StuntsLevelFailed_Trigger*> zones = Zones();
    ASSERT_GE(zones.size(), 2u);
    StuntsLevelFailed_Trigger* pit = nullptr;
    for (auto* z : zones)
        if (z != course()->levelFailTrigger.get()) pit = z;
    ASSERT_NE(pit, nullptr);
    PlaceCar(pit->transform().position());
    EXPECT_TRUE(mm()->isMissionFailed);
    EXPECT_TRUE(pit->triggeredThisFail);
    Revive();
    // Clearing only the zone in levelFailTrigger would leave this pit used and its collider off.
    EXPECT_FALSE(pit->triggeredThisFail);
    EXPECT_TRUE(pit->failCollider->enabled());
    // The same pit fails the car again.
    PlaceCar(pit->transform().position());
    EXPECT_TRUE(mm()->isMissionFailed);
}

TEST_F(CourseTest, TheFailedScreenSaysWhy) {
    // Each zone of the course in turn, with a revive between: the catch-all says the car fell, a pit
    // says what it fell into, a side zone that it left the track.
    for (StuntsLevelFailed_Trigger* zone : Zones()) {
        SCOPED_TRACE(zone->gameObject()->name);
        const std::string name = zone->gameObject()->name;
        // The catch-all is recognised by identity before names are looked at; a zone with neither
        // "_water" nor "_lava" in its name counts as a side zone.
        const char* expected = zone == course()->levelFailTrigger.get()   ? "Fell"
                               : name.find("_water") != std::string::npos ? "In the water"
                               : name.find("_lava") != std::string::npos  ? "In the lava"
                                                                          : "Off the track";
        PlaceCar(zone->transform().position());
        // Has to stop the test: without a new fail, the text could still be the one from the zone
        // before.
        ASSERT_TRUE(mm()->isMissionFailed);
        EXPECT_TRUE(host->IsActive("FailReason_Txt"));
        EXPECT_EQ(mm()->FailReason_Txt->text, expected);
        // A fail while already failed is ignored, so the next zone needs a revived car.
        Revive();
    }
}

TEST_F(CourseTest, TheHudShowsSpeedTheGateDrivenForAndTheBoost) {
    const std::string total = std::to_string(course()->CheckPoints.size());
    // The label counts from one: next index 0 reads "Gate 1", and index 1 after the first gate
    // reads "Gate 2".
    EXPECT_EQ(host->Find("Gate_Txt")->GetComponent<Text>()->text, "Gate 1 / " + total);
    EnterGate(0);
    EXPECT_EQ(host->Find("Gate_Txt")->GetComponent<Text>()->text, "Gate 2 / " + total);
    Text* boost = host->Find("Boost_Txt")->GetComponent<Text>();
    EXPECT_EQ(boost->text, "BOOST READY");
    ASSERT_TRUE(host->Click("NOS_Btn"));
    host->StepFrames(1);
    EXPECT_EQ(boost->text, "BOOST");
    // Driving on: the speed read-out follows the car.
    mm()->currentPlayer->GetComponent<Rigidbody>()->SetVelocity(mm()->currentPlayer->transform().forward() *
                                                                20.0f);
    // 20 m/s is 72 km/h, but the exact figure is not checked because the physics may change the
    // speed during these frames.
    host->StepFrames(3);
    const std::string speed = host->Find("Speed_Txt")->GetComponent<Text>()->text;
    EXPECT_NE(speed, "0 km/h");
    EXPECT_NE(speed.find(" km/h"), std::string::npos) << speed;
}

TEST_F(CourseTest, AReviveWhenNotFailedStillRespawns) {
    EnterGate(0);
    // Puts the car well away from gate 0's respawn point, so that finding it there afterwards
    // proves the respawn ran despite the warning.
    PlaceCar(Gate(1)->transform().position() + Vec3(0, 0.6f, -20));
    Revive();
    EXPECT_TRUE(host->log().Contains(LogLevel::Warning, "Retry called but not failed."));
    EXPECT_LT(
        math::Distance(car()->transform().position(), Gate(0)->DestinationTrigger->transform().position()),
        1.0f);
}

TEST_F(CourseTest, AFailZoneIgnoresBodiesThatAreNotThePlayer) {
    StuntsLevelFailed_Trigger* zone = course()->levelFailTrigger.get();
    // A loose box dropped into the zone.
    GameObject* box = GameObject::Create("Crate");
    // With a body and a collider the crate can set off a trigger, so the zone itself has to tell
    // it from the player's car.
    box->AddComponent<Rigidbody>();
    box->AddComponent<BoxCollider>();
    box->transform().SetPosition(zone->transform().position());
    host->StepFrames(3);
    EXPECT_FALSE(zone->triggeredThisFail);
    EXPECT_FALSE(mm()->isMissionFailed);
}

}  // namespace
