#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "city/Gameplay_Handler.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "sdk/ads/HouseAds.h"
#include "support/GameHost.h"
#include "support/TempDir.h"

// Runs the city on one profile folder: the game booted to the menu, then the city started the way the
// menu starts it (the chase switch in the profile, then the scene).
class CityTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::QualitySettings::Reset();
        platform::AudioMixer::Main().Reset();
        platform::AudioListener::Reset();
    }
    void TearDown() override { host.reset(); }

    testing_support::GameHost& Boot() {
        host.reset();
        testing_support::GameHost::Options o;
        o.dataDir = data.str();
        o.firstScene = scenes::kMainMenu;
        host = std::make_unique<testing_support::GameHost>(o);
        scenes::BuildKeptObjects();
        EXPECT_TRUE(host->RunUntilScene(scenes::kMainMenu, 10));
        host->StepFrames(2);
        return *host;
    }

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
    void CloseAdvert() {
        ASSERT_TRUE(host->RunUntil(
            [] {
                return !sdk::ads::HouseAds::IsFullScreenShowing() || sdk::ads::HouseAds::CloseFullScreen();
            },
            10));
    }

    testing_support::TempDir data;
    std::unique_ptr<testing_support::GameHost> host;
};
