#pragma once
#include <cstdlib>
#include <memory>

#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Quality.h"
#include "scenes/GameScenes.h"
#include "support/GameHost.h"

namespace testing_support {

// The engine's global state (quality, mixer, listener, input) reset for a window test on the offscreen
// driver.
inline void ResetForWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::QualitySettings::Reset();
    platform::AudioMixer::Main().Reset();
    platform::AudioListener::Reset();
    platform::Input::Reset();
}

// A game started at the main menu for the window tests. The caller waits for the menu.
inline std::unique_ptr<GameHost> StartAtMenuForWindow() {
    ResetForWindow();
    GameHost::Options o;
    o.firstScene = scenes::kMainMenu;
    auto host = std::make_unique<GameHost>(o);
    scenes::BuildKeptObjects();
    return host;
}

// The engine alone for a window test that builds its own scene.
inline std::unique_ptr<GameHost> StartEngineForWindow() {
    ResetForWindow();
    return std::make_unique<GameHost>(GameHost::EngineOnly());
}

}  // namespace testing_support
