#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WindowHost.h"
#include "missions/StuntsMissionManager.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "render/Window.h"
#include "support/GameHost.h"
#include "support/SdlEvents.h"
#include "support/ServiceSdks.h"

namespace testing_support {

// The window tests' fixture: the game (started by the test's SetUp), a scripted window over it, and
// the player's input as SDL events into the window.
// Public, as the tests' own lambdas reach for its helpers.
class WindowTest : public ::testing::Test {
public:
    void TearDown() override {
        window.reset();
        host.reset();
        FinishServiceSdks();
        platform::Input::Reset();
    }

    // Loads stunt (or mega-ramp) level `level` the way its grid does and waits for the car.
    bool StartStuntLevel(bool mega, int level) {
        platform::PlayerPrefs::SetInt("stunts", mega ? 0 : 1);
        platform::PlayerPrefs::SetInt("megastunts", mega ? 1 : 0);
        platform::PlayerPrefs::SetInt(mega ? "CurrentSelectedMegaStuntEvent" : "CurrentSelectedStuntEvent",
                                      level);
        host->engine().LoadScene(scenes::kStunts);
        host->StepFrames(1);  // the scene is replaced at the end of the frame
        return host->RunUntil(
            [] { return StuntsMissionManager::instance && StuntsMissionManager::instance->currentPlayer; },
            5);
    }
    // Opens the window (scripted: no audio device, no vsync wait) and draws `frames` frames; skips the
    // test on a machine without OpenGL.
    void OpenWindow(int frames) {
        render::WindowOptions options;
        options.frames = 100000;
        window = std::make_unique<render::GameWindow>(host->engine(), options);
        if (!window->Open()) GTEST_SKIP() << "no OpenGL context on this machine";
        Frames(frames);
    }
    // Frames of 1/60 s; the last one saved as a picture when a path is given.
    void Frames(int n, const std::string& shot = "") {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(window->Frame(1.0 / 60, nullptr, i == n - 1 ? shot : ""));
    }
    // Holds a key for a few frames, as a press does.
    void Press(SDL_Keycode key, int frames = 3) {
        sdl_events::Key(key, true);
        Frames(frames);
        sdl_events::Key(key, false);
        Frames(2);
    }
    // A mouse click in the middle of the named button where the window drew it.
    void Click(const std::string& name) {
        platform::GameObject* g = host->Find(name);
        platform::Vec2 a, b;
        ASSERT_TRUE(g && window->DrawnRect(g, a, b)) << name << " is not on screen";
        const platform::Vec2 at = (a + b) * 0.5f;
        sdl_events::MouseMove(at, {0, 0}, false);
        sdl_events::MouseButton(at, true);
        Frames(1);
        sdl_events::MouseButton(at, false);
        Frames(2);
    }

    std::unique_ptr<GameHost> host;
    std::unique_ptr<render::GameWindow> window;
};

}  // namespace testing_support
