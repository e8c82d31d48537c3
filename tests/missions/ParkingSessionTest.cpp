/*
 * Plays parking levels in a booted game and checks car tuning, the bay gauge, payout and
 * unlocking, the result buttons and the analytics events. A test writes the profile values it
 * needs, starts a level through the fixture, moves the car into or out of the bay, and reads the
 * outcome from the manager, the profile or the log. Starting a level or leaving it through a
 * button replaces the scene, so pointers to the car and its components have to be fetched again
 * afterwards.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ParkingFixture.h"
#include "garage/VehicleData.h"
#include "garage/VehicleDataManager.h"
#include "missions/PlayerVehicleSttings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/LevelKeys.h"
#include "sdk/analytics/AnalyticsSdk.h"

using namespace platform;

namespace {

TEST_F(ParkingTest, TheChosenLevelComesUpWithTheCarTunedForParkingAndWaiting) {
    Boot();
    ASSERT_TRUE(StartLevel(3));
    EXPECT_TRUE(mm()->Missions[3]->activeSelf());
    // The neighbours of level 3 and both ends of the range stand in for the other levels, which
    // catches an index that is off by one.
    for (int i : {0, 2, 4, 24}) EXPECT_FALSE(mm()->Missions[static_cast<size_t>(i)]->activeSelf()) << i;
    GameObject* start = host->Find("MissionStartPosition");
    ASSERT_NE(start, nullptr);
    EXPECT_LT(math::Distance(car()->transform().position(), start->transform().position()), 0.5f);
    auto* vc = car()->GetComponent<VehicleController>();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(mm()->car_Controller.get(), vc);
    EXPECT_EQ(vc->driveLayout, DriveLayout::FrontWheelDrive);
    EXPECT_EQ(vc->maxEngineTorque, 250);
    EXPECT_EQ(vc->maxSpeed, 40);
    EXPECT_EQ(vc->minEngineRPM, 1000);
    EXPECT_TRUE(vc->ABS);
    EXPECT_EQ(mm()->PlayerCamera->mode(), VehicleCamera::Mode::Cinematic);
    EXPECT_FALSE(host->IsActive("PlayerControls"));
    EXPECT_FALSE(gaugeShown());
    EXPECT_EQ(host->TextOf("Cash_Reward_Txt"),
              std::to_string(ParkingMission_Handler::instance->MissionCompleteReward_Cash));
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    EXPECT_TRUE(host->IsActive("PlayerControls"));
    EXPECT_FALSE(host->IsActive("EngineStart_Btn"));
    EXPECT_TRUE(vc->engineRunning());
}

TEST_F(ParkingTest, EachBrakeStageAddsItsAssistAndAbsStaysOn) {
    Boot();
    struct Case {
        int breakes;
        bool tcs, esp;
    };
    // Stages do not add up: stage 1 turns on TCS alone and stage 2 turns on ESP alone, with TCS
    // off again. ABS is on even at stage 0.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        ASSERT_TRUE(StartLevel(0));
        auto* record = car()->GetComponent<VehicleDataManager>()->data.get();
        ASSERT_NE(record, nullptr);
        record->Breakes = static_cast<Breaking>(c.breakes);
        // The car was already tuned when the level started, so the changed record has no effect on
        // it until the physics settings are applied again.
        mm()->UpdateVehicle_Physics();
        auto* vc = car()->GetComponent<VehicleController>();
        EXPECT_TRUE(vc->ABS) << c.breakes;
        EXPECT_EQ(vc->TCS, c.tcs) << c.breakes;
        EXPECT_EQ(vc->ESP, c.esp) << c.breakes;
        // Puts the stage back to 0, so that a record outliving this car cannot carry the change
        // into the next case.
        record->Breakes = static_cast<Breaking>(0);
    }
}

TEST_F(ParkingTest, LeavingTheBayEmptiesTheGaugeAndComingBackStartsItAgain) {
    Boot();
    ASSERT_TRUE(StartLevel(0));
    PlaceInBay(Vec3(0));
    EXPECT_TRUE(mm()->StartFilling);
    EXPECT_TRUE(gaugeShown());
    EXPECT_FALSE(host->IsActive("Arrow_3D"));
    host->StepSeconds(2);
    EXPECT_NEAR(fill(), 0.6f, 0.05f);  // 0.3 a second of game time
    // Twelve metres back along the bay's own axis takes the car right out of it, whichever way the
    // bay is turned.
    PlaceInBay(Vec3(0, 0, -12));
    EXPECT_FALSE(mm()->StartFilling);
    EXPECT_FALSE(gaugeShown());
    EXPECT_EQ(fill(), 0);
    EXPECT_TRUE(host->IsActive("Arrow_3D"));
    PlaceInBay(Vec3(0));
    // Only the few frames stepped by PlaceInBay have filled the gauge here, so a low value shows
    // that it restarted from zero and did not resume near 0.6.
    EXPECT_LT(fill(), 0.05f);
    host->StepSeconds(2);
    EXPECT_NEAR(fill(), 0.6f, 0.05f);
    // Had the first 0.6 been kept, two more seconds would have brought the gauge to 1.2, past
    // full, and completed the level.
    EXPECT_FALSE(mm()->MissionCompleteScreen->activeSelf());
}

TEST_F(ParkingTest, ABumpThatLeavesOneWheelOutsideStopsTheGauge) {
    Boot();
    ASSERT_TRUE(StartLevel(0));
    PlaceInBay(Vec3(0));
    host->StepSeconds(1);
    ASSERT_TRUE(mm()->StartFilling);
    // Shoved sideways: the car still overlaps the bay, but its right wheels stand past the line.
    auto* rb = car()->GetComponent<Rigidbody>();
    // A velocity is used here, not a new position, so the car crosses the line gradually and the
    // wait below can catch the moment the gauge stops.
    rb->SetVelocity(bay()->transform().right() * 5.0f);
    ASSERT_TRUE(host->RunUntil([&] { return !mm()->StartFilling; }, 2));
    EXPECT_FALSE(gaugeShown());
    EXPECT_EQ(fill(), 0);
    const Vec3 local = bay()->transform().InverseTransformPoint(car()->transform().position());
    EXPECT_LT(local.x, 1.6f + 0.9f) << "the body still over the bay";
    // A full gauge takes about 3.3 seconds at 0.3 a second, so four seconds would be enough to
    // complete the level if filling had gone on.
    host->StepSeconds(4);
    EXPECT_FALSE(mm()->MissionCompleteScreen->activeSelf());
}

TEST_F(ParkingTest, AFullGaugeCompletesOncePayingAndUnlockingByTheSharedRule) {
    Boot();
    // Level 6 is the furthest one open, so completing it moves the unlock value to 7. Both values
    // have to be in the profile before the level is played, as the later totals are counted from
    // them.
    PlayerPrefs::SetInt(ProfileKeys::TotalUnlockedEvents_Parking, 6);
    PlayerPrefs::SetInt(ProfileKeys::TotalCash, 1000);
    ASSERT_TRUE(StartLevel(6));
    const int cash6 = ParkingMission_Handler::instance->MissionCompleteReward_Cash;
    host->StepSeconds(0.5);
    ASSERT_TRUE(Park());
    EXPECT_EQ(host->PrefInt(ProfileKeys::TotalUnlockedEvents_Parking), 7);
    EXPECT_EQ(host->PrefInt(LevelKeys::ParkingStars(6)), 1);
    EXPECT_EQ(host->PrefInt(ProfileKeys::TotalCash), 1000 + cash6);
    EXPECT_TRUE(car()->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(gaugeShown());
    EXPECT_FALSE(host->IsActive("PlayerControls"));
    EXPECT_TRUE(host->IsActive("VictoryEffects"));
    // Completion acts once, whoever asks again.
    mm()->LevelComplete();
    EXPECT_EQ(host->PrefInt(ProfileKeys::TotalCash), 1000 + cash6);

    // An old level pays again and opens nothing.
    for (int replay = 1; replay <= 2; ++replay) {
        ASSERT_TRUE(StartLevel(3));
        // The reward is read again after each start because the handler instance now belongs to
        // level 3, whose payout may differ from that of level 6.
        const int cash3 = ParkingMission_Handler::instance->MissionCompleteReward_Cash;
        const int diamonds = host->PrefInt(ProfileKeys::TotalDiamond);
        ASSERT_TRUE(Park());
        // Level 3 lies below the unlock value of 7, so replaying it must leave that value alone
        // while the cash grows by cash3 each time.
        EXPECT_EQ(host->PrefInt(ProfileKeys::TotalUnlockedEvents_Parking), 7);
        EXPECT_EQ(host->PrefInt(ProfileKeys::TotalCash), 1000 + cash6 + replay * cash3);
        EXPECT_EQ(host->PrefInt(ProfileKeys::TotalDiamond),
                  diamonds + ParkingMission_Handler::instance->MissionCompleteReward_Diamond);
    }
}

TEST_F(ParkingTest, NextIsOfferedUpToTheLastLevelOnly) {
    Boot();
    // Levels count from 0 to 24, so 24 has no successor, while 23 is the highest level that can
    // still offer one.
    ASSERT_TRUE(StartLevel(24));
    EXPECT_FALSE(mm()->NextBtn->activeSelf());
    ASSERT_TRUE(StartLevel(23));
    EXPECT_TRUE(mm()->NextBtn->activeSelf());
    ASSERT_TRUE(Park());
    ASSERT_TRUE(host->Click("NextBtn"));
    EXPECT_EQ(host->PrefInt(ProfileKeys::CurrentSelectedParkingEvent), 24);
    // The finished level also has a manager and a car, so testing for those alone would succeed at
    // once. The reference turns false when the old manager is destroyed, which proves that the new
    // scene has taken over.
    Ref<Parking_Missions_Manager> old(mm());
    ASSERT_TRUE(host->RunUntil([&] { return !old && mm() && mm()->currentPlayer; }, 20));
    EXPECT_TRUE(mm()->Missions[24]->activeSelf());
    EXPECT_FALSE(mm()->NextBtn->activeSelf());
}

TEST_F(ParkingTest, ALevelOutsideTheLevelsLogsAndGoesHome) {
    Boot();
    // These are the first values past each end of the range. No car appears for them, so
    // StartLevel gives up after its five-second wait and returns false.
    for (int level : {25, -1}) {
        EXPECT_FALSE(StartLevel(level));
        EXPECT_TRUE(host->log().Contains(LogLevel::Error, Str("Parking level ", level, " from")));
        EXPECT_TRUE(host->RunUntilScene(scenes::kMainMenu, 15)) << level;
    }
}

TEST_F(ParkingTest, AnUnknownCarIndexDrivesTheFirstCar) {
    Boot();
    // The id is stored before the scene loads because the car is chosen while the level starts.
    PlayerPrefs::SetInt(ProfileKeys::PlayerVehicleID, 99);
    ASSERT_TRUE(StartLevel(0));
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "Vehicle id 99 is invalid"));
    EXPECT_EQ(car()->name, "Car_VehicleData_Hatch");
}

TEST_F(ParkingTest, PauseStopsTheGaugeAndTheResultButtonsLoadTheirScenes) {
    Boot();
    ASSERT_TRUE(StartLevel(0));
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    PlaceInBay(Vec3(0));
    host->StepSeconds(1);
    ASSERT_TRUE(host->Click("Pause_Btn"));
    const float paused = fill();
    host->StepSeconds(2);
    // Exact equality holds because no game time passes while paused; at the normal rate two
    // seconds would have added 0.6.
    EXPECT_EQ(fill(), paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(host->IsActive("PlayerControls"));
    ASSERT_TRUE(host->Click("Resume_Btn"));
    EXPECT_EQ(Time::timeScale(), 1);
    // About one second of filling was done before the pause, so the remaining 2.3 seconds or so
    // fit within the limit of five.
    ASSERT_TRUE(host->RunUntil([&] { return mm()->MissionCompleteScreen->activeSelf(); }, 5));

    ASSERT_TRUE(host->Click("CompleteRestart_Btn"));
    Ref<Parking_Missions_Manager> old(mm());
    ASSERT_TRUE(host->RunUntil([&] { return !old && mm() && mm()->currentPlayer; }, 20));
    EXPECT_EQ(host->scene(), scenes::kParking);
    EXPECT_FALSE(mm()->MissionCompleteScreen->activeSelf());
    ASSERT_TRUE(host->Click("Pause_Btn"));
    ASSERT_TRUE(host->Click("PauseHome_Btn"));
    EXPECT_TRUE(host->RunUntilScene(scenes::kMainMenu, 20));
    // The level was left while paused, so the time scale has to be restored on the way out, or the
    // menu would run with game time frozen.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ParkingTest, TheBoostPushesTheCarAndShowsTheParkingSpeedLines) {
    Boot();
    ASSERT_TRUE(StartLevel(0));
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    host->StepSeconds(1);
    auto* rb = car()->GetComponent<Rigidbody>();
    // Projecting the velocity on the car's forward direction leaves out sideways and vertical
    // motion, so only a push along the car counts as a boost.
    const float before = glm::dot(rb->velocity(), car()->transform().forward());
    ASSERT_TRUE(host->Click("NOS_Btn"));
    EXPECT_TRUE(mm()->speedParticles->activeSelf());
    host->StepFrames(2);
    EXPECT_GT(glm::dot(rb->velocity(), car()->transform().forward()), before + 5.0f);
}

}  // namespace

namespace {

// Returns the names of the parking events in the order they were written, reading one JSON object
// per line. A file that cannot be opened gives an empty list.
std::vector<std::string> ParkingEvents() {
    std::vector<std::string> out;
    std::ifstream in(sdk::analytics::AnalyticsSdk::OutputFile());
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a malformed or half-written line parses to a discarded
        // value, which is not an object and is therefore skipped.
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object() && e.contains("event") &&
            e["event"].get<std::string>().find("Parking") != std::string::npos)
            out.push_back(e["event"]);
    }
    return out;
}

TEST_F(ParkingTest, StartCompleteAndEachResultButtonSendTheirLevelEvents) {
    Boot();
    ASSERT_TRUE(StartLevel(2));
    ASSERT_TRUE(Park());
    ASSERT_TRUE(host->Click("NextBtn"));
    Ref<Parking_Missions_Manager> old(mm());
    ASSERT_TRUE(host->RunUntil([&] { return !old && mm() && mm()->currentPlayer; }, 20));
    ASSERT_TRUE(Park());
    ASSERT_TRUE(host->Click("CompleteHome_Btn"));
    // The order matters as well as the names. The NEXT event carries the level being left, 2, and
    // the start event that follows carries the level being opened, 3.
    const std::vector<std::string> expected = {
        "Andoid_StartParkingLevel,_2", "Andoid_CompleteParkingLevel,_2", "Andoid_NextParkingLevel,_2",
        "Andoid_StartParkingLevel,_3", "Andoid_CompleteParkingLevel,_3", "Andoid_ParkingLevelToHome,_3"};
    EXPECT_EQ(ParkingEvents(), expected);
}

}  // namespace
