#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Quality.h"
#include "platform/Toast.h"
#include "platform/UI.h"
#include "shell/DailyRewards.h"
#include "support/GameHost.h"
#include "support/TempDir.h"

// Plays the game's runs on one profile folder: each Launch is a fresh start of the game.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::QualitySettings::Reset();
        platform::AudioMixer::Main().Reset();
        platform::AudioListener::Reset();
        DailyRewards::wallClock = [this] { return clock; };
    }
    void TearDown() override {
        host.reset();
        DailyRewards::wallClock = nullptr;
    }

    // Starts the game (through the splash, as a player does, unless direct) and waits for the menu's first
    // frames. Any earlier run is shut down first.
    testing_support::GameHost& Launch(bool throughSplash = false) {
        host.reset();
        testing_support::GameHost::Options o;
        o.dataDir = data.str();
        o.firstScene = throughSplash ? "Splash" : "MainMenu";
        host = std::make_unique<testing_support::GameHost>(o);
        host->engine().openUrlHook = [this](const std::string& url) {
            opened.push_back(url);
            return browserOpens;
        };
        EXPECT_TRUE(host->RunUntilScene("MainMenu", 10));
        host->StepFrames(2);
        return *host;
    }
    // Leaves the menu and comes back to it within the same run.
    void ReturnToMenu() {
        host->engine().LoadScene("MainMenu");
        host->StepFrames(3);
    }
    bool Active(const std::string& name) const { return host->IsActive(name); }
    platform::Button* ButtonOf(const std::string& name) const {
        platform::GameObject* go = host->FindAny(name);
        return go ? go->GetComponent<platform::Button>() : nullptr;
    }
    // A named object's child, active or not; fails the test when either is missing.
    platform::GameObject* Child(const std::string& name, const std::string& child) const {
        platform::GameObject* go = host->FindAny(name);
        EXPECT_NE(go, nullptr) << name;
        platform::Transform* t = go ? go->transform().Find(child) : nullptr;
        EXPECT_NE(t, nullptr) << name << "/" << child;
        return t ? t->gameObject() : nullptr;
    }
    bool SelfActive(const std::string& name) const {
        platform::GameObject* go = host->FindAny(name);
        EXPECT_NE(go, nullptr) << name;
        return go && go->activeSelf();
    }
    std::string Text(const std::string& name) const { return host->TextOf(name).value_or("<none>"); }

    testing_support::TempDir data;
    std::unique_ptr<testing_support::GameHost> host;
    std::vector<std::string> opened;
    bool browserOpens = true;       // what the desktop's opener answers
    int64_t clock = 1'800'000'000;  // 2027-01-15, UTC
};
