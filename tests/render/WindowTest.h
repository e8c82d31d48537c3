#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "WindowHost.h"
#include "missions/StuntsMissionManager.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Meshes.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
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
        platform::QualitySettings::Reset();
    }

    // The game booted to the main menu.
    void StartAtMenu() {
        host = StartAtMenuForWindow();
        ASSERT_TRUE(host->RunUntilScene(scenes::kMainMenu, 10));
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
    // Scripted: no audio device, no vsync wait.
    static render::WindowOptions Scripted(int width = 1280, int height = 720) {
        render::WindowOptions options;
        options.width = width;
        options.height = height;
        options.frames = 100000;
        return options;
    }
    // For tests of play rather than of the picture: the interface scales with the window, and the
    // software renderer has a quarter of the pixels to fill each frame. Pictures kept for people to
    // look at (the folder named by `keptShots` set) are drawn at the full size.
    static render::WindowOptions ForPlay(const char* keptShots = nullptr) {
        return keptShots && std::getenv(keptShots) ? Scripted() : Scripted(640, 360);
    }
    // Opens the window (in place of one already open) and draws `frames` frames; skips the test on a
    // machine without OpenGL.
    void OpenWindow(int frames, const render::WindowOptions& options = Scripted()) {
        window.reset();
        window = std::make_unique<render::GameWindow>(host->engine(), options);
        if (!window->Open()) GTEST_SKIP() << "no OpenGL context on this machine";
        Frames(frames);
    }
    // Frames of 1/60 s; the last one saved as a picture when a path is given.
    void Frames(int n, const std::string& shot = "") {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(window->Frame(1.0 / 60, nullptr, i == n - 1 ? shot : ""));
    }
    // `frames` frames of game time of which only the last few are drawn: for a wait whose end is what
    // the test looks at (a camera settling, an animation running out).
    void WaitThenDraw(int frames, const std::string& shot = "") {
        const int drawn = std::min(frames, 3);
        host->StepFrames(frames - drawn);
        Frames(drawn, shot);
    }
    // Holds a key for a few frames, as a press does.
    void Press(SDL_Keycode key, int frames = 3) {
        sdl_events::Key(key, true);
        Frames(frames);
        sdl_events::Key(key, false);
        Frames(2);
    }
    // The middle of the named object where the window drew it last (window pixels, top-left origin).
    platform::Vec2 Centre(const std::string& name) {
        platform::Vec2 at;
        EXPECT_TRUE(DrawnCentre(name, at)) << name << " is not on screen";
        return at;
    }
    // A mouse click in the middle of the named button where the window drew it.
    void Click(const std::string& name) {
        platform::Vec2 at;
        ASSERT_TRUE(DrawnCentre(name, at)) << name << " is not on screen";
        sdl_events::MouseMove(at, {0, 0}, false);
        sdl_events::MouseButton(at, true);
        Frames(1);
        sdl_events::MouseButton(at, false);
        Frames(2);
    }

    // For tests that build their own scene on the bare engine: the camera, and a coloured box.
    static platform::GameObject* PlaceCamera(const platform::Vec3& at, const platform::Vec3& lookAt,
                                             const platform::Color& background) {
        platform::GameObject* cam = platform::GameObject::Create("Camera");
        cam->transform().SetPosition(at);
        cam->transform().LookAt(lookAt);
        cam->AddComponent<platform::Camera>()->backgroundColor = background;
        return cam;
    }
    static platform::GameObject* PlaceBox(const char* name, const platform::Vec3& at,
                                          const platform::Vec3& size, const platform::Color& colour) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<platform::MeshRenderer>();
        r->mesh = platform::meshes::Box(size);
        auto m = std::make_shared<platform::Material>(name);
        m->SetColor(colour);
        r->SetMaterial(m);
        return go;
    }

    std::unique_ptr<GameHost> host;
    std::unique_ptr<render::GameWindow> window;

private:
    bool DrawnCentre(const std::string& name, platform::Vec2& at) const {
        platform::GameObject* g = host->Find(name);
        platform::Vec2 a, b;
        if (!g || !window->DrawnRect(g, a, b)) return false;
        at = (a + b) * 0.5f;
        return true;
    }
};

}  // namespace testing_support
