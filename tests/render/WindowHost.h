#pragma once
#include <cstdlib>
#include <memory>

#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Quality.h"
#include "scenes/GameScenes.h"
#include "support/GameHost.h"

namespace testing_support {

// A game started at the main menu for the window tests on the offscreen driver, with the engine's
// global state (quality, mixer, listener, input) reset first. The caller waits for the menu.
inline std::unique_ptr<GameHost> StartAtMenuForWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::QualitySettings::Reset();
    platform::AudioMixer::Main().Reset();
    platform::AudioListener::Reset();
    platform::Input::Reset();
    GameHost::Options o;
    o.firstScene = scenes::kMainMenu;
    auto host = std::make_unique<GameHost>(o);
    scenes::BuildKeptObjects();
    return host;
}

}  // namespace testing_support
