#pragma once
#include <gtest/gtest.h>

#include "city/Gameplay_Handler.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "support/BootedGameTest.h"

// Runs the city on one profile folder: the game booted to the menu, then the city started the way the
// menu starts it (the chase switch in the profile, then the scene).
class CityTest : public testing_support::BootedGameTest {
protected:
    // Starts the city in free roam (chase false) or the police chase; false when no car appeared.
    bool StartCity(bool chase) {
        if (!host) Boot();
        platform::PlayerPrefs::SetInt(ProfileKeys::PoliceChaseGameplay, chase ? 1 : 0);
        host->engine().LoadScene(scenes::kCity);
        host->StepFrames(1);
        return host->RunUntil([] { return city() && city()->currentPlayer; }, 5);
    }

    static Gameplay_Handler* city() { return Gameplay_Handler::instance; }
    // The city waits under the interstitial the menu showed on the way until the player closes it.
    void CloseAdvert() { ASSERT_TRUE(host->CloseAdverts(10)); }
};
