/*
 * Starts levels of the stunt scene through the fixture and checks which car spawns, which course
 * loads, what the buttons do and what gets logged. The scene tests boot the game first, then
 * change the profile or the car catalogue, then call StartLevel, because the spawn reads what was
 * set up before it. The first test needs no scene: it feeds slot patterns straight to the id
 * resolver. The scene tests repeat some of those patterns to show that the resolver's answer
 * reaches the real car, or the main menu when there is none.
 */
#include <vector>

#include "StuntsFixture.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageData.h"
#include "missions/PlayerVehicleSttings.h"
#include "missions/VehicleSpawner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace {

// Swaps the catalogue's car slots for a pattern of filled (true) and empty (false) ones, each filled slot
// keeping the real car of its index.
void UseCarSlots(const std::vector<bool>& filled) {
    // A failed assertion here leaves only this helper, not the test that called it. The handler
    // has to exist already, so call this after Boot.
    ASSERT_NE(Data_Info_Handler::instance, nullptr);
    // The slots change on a copy and the handler is then pointed at it, so the GarageData it held
    // before keeps its own list.
    auto garage = std::make_shared<GarageData>(*Data_Info_Handler::instance->garageData);
    std::vector<Template> cars;
    // A filled slot beyond the real catalogue makes at() throw; empty slots may go past its end.
    for (size_t i = 0; i < filled.size(); ++i) cars.push_back(filled[i] ? garage->Cars.at(i) : Template{});
    garage->Cars = cars;
    Data_Info_Handler::instance->garageData = garage;
}

TEST(VehicleIdTest, FallbacksPickTheLowestFilledSlot) {
    LogCapture log;
    // One template serves for every filled slot, since these cases differ only in which slots are
    // filled.
    const Template car = [] { return GameObject::Create("Car"); };
    struct Case {
        std::vector<bool> slots;
        int stored;
        int expected;
        const char* message;
    };
    // Stored 7 with slots 1 to 4 filled gives 1, the lowest filled one. Stored 1 in {true, false,
    // true} is in range but empty, so it gives 0. With nothing filled, or no slots, the answer is
    // -1.
    const Case cases[] = {
        {{true, true, true}, 2, 2, nullptr},
        {{true, true, true}, -1, 0, "\"PlayerVehicleID\" is missing or cleared; using vehicle 0."},
        {{false, true, true, true, true}, 7, 1, "Falling back to first available valid car: ID 1"},
        {{true, false, true}, 1, 0, "Vehicle id 1 is invalid: valid ids are 0 to 2"},
        {{false, false, true}, -5, 2, "Falling back to first available valid car: ID 2"},
        {{false, false}, 0, -1, "No valid car exists"},
        {{}, -1, -1, "No valid car exists"},
    };
    for (const Case& c : cases) {
        std::vector<Template> cars;
        for (bool f : c.slots) cars.push_back(f ? car : Template{});
        // Cleared for each case, so a message from an earlier one can't satisfy this check.
        log.Clear();
        EXPECT_EQ(VehicleSpawner::ResolveVehicleId(cars, c.stored), c.expected) << c.stored;
        if (c.message) {
            EXPECT_TRUE(log.Contains(c.message)) << c.message;
        } else {
            // A usable stored id must be accepted silently, without even a warning.
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST_F(StuntsTest, AbsentVehicleIdSpawnsCarZeroAtTheStartTunedAndWaiting) {
    Boot();
    // Removes the key itself, so this covers a profile with no choice stored, unlike the
    // out-of-range id tested below.
    PlayerPrefs::DeleteKey("PlayerVehicleID");
    ASSERT_TRUE(StartLevel(false, 0));
    EXPECT_TRUE(host->log().Contains(LogLevel::Warning, "\"PlayerVehicleID\" is missing or cleared"));
    GameObject* start = host->FindAny("MissionStartPosition");
    ASSERT_NE(start, nullptr);
    EXPECT_LT(math::Distance(car()->transform().position(), start->transform().position()), 0.5f);
    EXPECT_EQ(car()->tag, "Player");
    auto* vc = car()->GetComponent<VehicleController>();
    ASSERT_NE(vc, nullptr);
    // The manager must hold the spawned car's own controller, as the engine start below goes
    // through the scene's button and is read back from vc.
    EXPECT_EQ(mm()->car_Controller.get(), vc);
    EXPECT_EQ(vc->driveLayout, DriveLayout::AllWheelDrive);
    EXPECT_EQ(vc->maxEngineTorque, 1000);
    EXPECT_EQ(vc->maxSpeed, 160);  // the first car's top speed
    EXPECT_TRUE(vc->ABS);          // its assist
    EXPECT_FALSE(vc->TCS || vc->ESP);
    // The cinematic start, controls closed until the engine starts.
    EXPECT_EQ(mm()->PlayerCamera->mode(), VehicleCamera::Mode::Cinematic);
    EXPECT_FALSE(host->IsActive("PlayerControls"));
    EXPECT_FALSE(vc->engineRunning());
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    EXPECT_TRUE(host->IsActive("PlayerControls"));
    EXPECT_FALSE(host->IsActive("EngineStart_Btn"));
    EXPECT_TRUE(vc->engineRunning());
    EXPECT_TRUE(TimeManager::instance->StartTimer);
}

TEST_F(StuntsTest, StoredIdSevenWithFiveCarsFallsBackToTheFirstFilledSlot) {
    Boot();
    // Slot 0 is emptied so that the fallback can't pass by simply choosing vehicle 0.
    UseCarSlots({false, true, true, true, true});
    PlayerPrefs::SetInt("PlayerVehicleID", 7);
    ASSERT_TRUE(StartLevel(false, 0));
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "Vehicle id 7 is invalid: valid ids are 0 to 4"));
    EXPECT_TRUE(host->log().Contains(LogLevel::Warning, "Falling back to first available valid car: ID 1"));
    // UseCarSlots keeps each car at its own index, so this name shows that slot 1 was really used.
    EXPECT_EQ(car()->name, "Car_VehicleData_Coupe");
}

TEST_F(StuntsTest, NoFilledCarSlotReturnsToTheMainMenu) {
    Boot();
    UseCarSlots({false, false, false});
    // With no car to place, currentPlayer stays unset and StartLevel gives up when its five-second
    // wait runs out.
    EXPECT_FALSE(StartLevel(false, 0));
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "No valid car exists"));
    EXPECT_TRUE(host->RunUntilScene("MainMenu", 15));
}

TEST_F(StuntsTest, NextIsOfferedUpToTheLastCourseOnly) {
    Boot();
    // Both modes run in one boot, each with its own level key. Levels count from 0 and course
    // names from 1, so level 9 loads the course named 10, the last one.
    for (bool mega : {false, true}) {
        const char* key = mega ? "CurrentSelectedMegaStuntEvent" : "CurrentSelectedStuntEvent";
        ASSERT_TRUE(StartLevel(mega, 9));
        EXPECT_FALSE(mm()->NextBtn->activeSelf()) << mega;
        ASSERT_TRUE(StartLevel(mega, 8));
        EXPECT_TRUE(mm()->NextBtn->activeSelf()) << mega;
        // Next stores 8 + 1 = 9 before the reload, and the new scene picks its course from that.
        // WaitForReload must follow while the old manager is still alive, because it waits for
        // that one to go.
        mm()->Next();
        EXPECT_EQ(host->PrefInt(key), 9);
        ASSERT_TRUE(WaitForReload());
        EXPECT_EQ(course()->gameObject()->name, mega ? "Course_Mega Ramp 10" : "Course_Stunt 10");
    }
}

TEST_F(StuntsTest, ALevelWithoutACourseLogsAndGoesHome) {
    Boot();
    // The first index past the last course and one below zero. The level number is part of the
    // expected text, so the second pass can't match the first pass's message.
    for (int level : {10, -1}) {
        EXPECT_FALSE(StartLevel(false, level));
        EXPECT_TRUE(host->log().Contains(LogLevel::Error,
                                         Str("Level ", level, " from \"CurrentSelectedStuntEvent\"")));
        EXPECT_TRUE(host->RunUntilScene("MainMenu", 15)) << level;
    }
}

TEST_F(StuntsTest, PauseFreezesTheGameAndRestartReloadsAtNormalSpeed) {
    Boot();
    ASSERT_TRUE(StartLevel(false, 0));
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    ASSERT_TRUE(host->Click("Pause_Btn"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(host->IsActive("PauseScreen"));
    EXPECT_FALSE(host->IsActive("PlayerControls"));
    ASSERT_TRUE(host->Click("Resume_Btn"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(host->IsActive("PlayerControls"));

    // Restarts from a paused game on purpose: time scale and audio pause would otherwise carry
    // over into the reloaded scene, so both are checked again after it.
    ASSERT_TRUE(host->Click("Pause_Btn"));
    ASSERT_TRUE(host->Click("PauseRestart_Btn"));
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(host->scene(), "Gameplay_Stunts");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(StuntsTest, BoostNeedsTheSceneControllerAndIsNotLimited) {
    Boot();
    ASSERT_TRUE(StartLevel(false, 0));
    host->StepSeconds(1);  // settled on the road, engine off
    auto* rb = car()->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(PlayerVehicleSttings::instance, nullptr);

    // Without a scene controller to own the level, the button does nothing.
    PlayerVehicleSttings::RegisterScene(nullptr, nullptr);
    PlayerVehicleSttings::instance->StartSpeedBoost();
    host->StepFrames(2);
    // Allows for a little leftover movement from settling on the road; a single boost would go far
    // over it.
    EXPECT_LT(glm::length(rb->velocity()), 0.2f);
    EXPECT_FALSE(mm()->speedParticles->activeSelf());

    // Puts back the registration cleared above, so that the same car can now be boosted.
    PlayerVehicleSttings::RegisterScene(mm(), mm()->speedParticles.get());
    float speeds[4] = {glm::length(rb->velocity()), 0, 0, 0};
    // Three presses on consecutive frames, so a cooldown or a limited supply would show as a press
    // that adds too little speed. Each gain is measured from the speed after the previous press,
    // and must be over half of the ideal 12 m/s.
    for (int i = 1; i <= 3; ++i) {
        mm()->ApplyNOS();
        host->StepFrames(1);
        speeds[i] = glm::length(rb->velocity());
        // Each press pushes again: 600 m/s^2 over a 0.02 s step is 12 m/s more, less the road's drag.
        EXPECT_GT(speeds[i] - speeds[i - 1], 6.0f) << "press " << i;
    }
    EXPECT_TRUE(mm()->speedParticles->activeSelf());
}

}  // namespace
