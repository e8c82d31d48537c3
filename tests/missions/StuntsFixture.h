#pragma once
#include <gtest/gtest.h>

#include <string>

#include "missions/CheckPoint_Stunts.h"
#include "missions/ParkourMission.h"
#include "missions/StuntsLevelFailed_Trigger.h"
#include "missions/StuntsMissionManager.h"
#include "missions/TimeManager.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GameScenes.h"
#include "support/BootedGameTest.h"

// Runs the stunt scene on one profile folder, the way the menu starts it: mode and level in the
// profile, then the scene.
class StuntsTest : public testing_support::BootedGameTest {
protected:
    // Starts level `level` of a mode and waits for the car; false when no car appeared.
    bool StartLevel(bool mega, int level) {
        if (!host) Boot();
        platform::PlayerPrefs::SetInt("stunts", mega ? 0 : 1);
        platform::PlayerPrefs::SetInt("megastunts", mega ? 1 : 0);
        platform::PlayerPrefs::SetInt(mega ? "CurrentSelectedMegaStuntEvent" : "CurrentSelectedStuntEvent",
                                      level);
        host->engine().LoadScene("Gameplay_Stunts");
        host->StepFrames(1);  // the scene is replaced at the end of the frame
        return host->RunUntil([] { return mm() && mm()->currentPlayer; }, 5);
    }

    // Waits for the scene to be loaded again (through the loading screen) and its car to be placed.
    bool WaitForReload(double seconds = 20) {
        platform::Ref<StuntsMissionManager> old(mm());
        return host->RunUntil([&] { return !old && mm() && mm()->currentPlayer; }, seconds);
    }

    static StuntsMissionManager* mm() { return StuntsMissionManager::instance; }
    static ParkourMission* course() { return ParkourMission::instance; }
    platform::GameObject* car() const { return mm() ? mm()->currentPlayer.get() : nullptr; }

    // Puts the car at rest at a point (a teleport, as a respawn does), then lets physics report it.
    void PlaceCar(const platform::Vec3& at, int frames = 3) {
        platform::GameObject* c = car();
        ASSERT_NE(c, nullptr);
        c->transform().SetPosition(at);
        if (auto* rb = c->GetComponent<platform::Rigidbody>()) {
            rb->SetVelocity(platform::Vec3(0));
            rb->SetAngularVelocity(platform::Vec3(0));
        }
        host->StepFrames(frames);
    }
    // Drives the car into gate i's volume.
    void EnterGate(int i) {
        auto* gate = course()->CheckPoints.at(static_cast<size_t>(i)).get();
        ASSERT_NE(gate, nullptr);
        PlaceCar(gate->transform().position() + platform::Vec3(0, 0.6f, 0));
    }
    platform::GameObject* Finish() const { return host->Find("FinishPoint"); }
    void EnterFinish() { PlaceCar(Finish()->transform().position() + platform::Vec3(0, 0.6f, 0)); }
    // The course's big zone under the road (the one re-armed by name after a revive).
    void FallOff() { PlaceCar(course()->levelFailTrigger->transform().position()); }
};
