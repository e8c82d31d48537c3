#pragma once
#include <gtest/gtest.h>

#include "missions/ParkingMission_Handler.h"
#include "missions/Parking_Missions_Manager.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/physics/Rigidbody.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "support/BootedGameTest.h"

// Runs the parking scene on one profile folder, the way the grid starts it: the level in the profile,
// then the scene.
class ParkingTest : public testing_support::BootedGameTest {
protected:
    // Starts parking level `level` and waits for its car; false when no car appeared.
    bool StartLevel(int level) {
        if (!host) Boot();
        platform::PlayerPrefs::SetInt(ProfileKeys::CurrentSelectedParkingEvent, level);
        host->engine().LoadScene(scenes::kParking);
        host->StepFrames(1);  // the scene is replaced at the end of the frame
        return host->RunUntil([] { return mm() && mm()->currentPlayer; }, 5);
    }

    static Parking_Missions_Manager* mm() { return Parking_Missions_Manager::instance; }
    platform::GameObject* car() const { return mm() ? mm()->currentPlayer.get() : nullptr; }
    platform::GameObject* bay() const { return host->Find("ParkingBay"); }
    float fill() const { return mm()->ParkingFillEffect->fillAmount; }
    bool gaugeShown() const { return host->IsActive("ParkingFillEffect"); }

    // Puts the car at rest at a point of the bay's frame (metres from its centre), then lets physics
    // report it.
    void PlaceInBay(const platform::Vec3& local, int frames = 3) {
        platform::GameObject* c = car();
        ASSERT_NE(c, nullptr);
        platform::Transform& b = bay()->transform();
        c->transform().SetPositionAndRotation(b.TransformPoint(local + platform::Vec3(0, 0.05f, 0)),
                                              b.rotation());
        if (auto* rb = c->GetComponent<platform::Rigidbody>()) {
            rb->SetVelocity(platform::Vec3(0));
            rb->SetAngularVelocity(platform::Vec3(0));
        }
        host->StepFrames(frames);
    }
    // Parks the car in the middle of the bay and waits for the complete screen.
    bool Park() {
        // The level waits under an interstitial (after NEXT, say) until the player closes it.
        host->CloseAdverts(10);
        PlaceInBay(platform::Vec3(0));
        return host->RunUntil([] { return mm()->MissionCompleteScreen->activeSelf(); }, 6);
    }
};
