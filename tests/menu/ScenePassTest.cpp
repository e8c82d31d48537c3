#include <cstdlib>

#include "MenuFixture.h"
#include "render/ImageCheck.h"
#include "render/Window.h"

using namespace platform;

namespace {

// How the window draws the 3D world under the menu: not at all behind a full-screen screen, at the
// quality level's render scale, multisampled as the settings' switch says; the interface always at
// the window's own size.
class ScenePassTest : public MenuTest {
protected:
    bool Open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        render::WindowOptions options;
        options.frames = 100000;        // scripted: no audio device, no vsync wait
        options.adaptiveScale = false;  // the level's own scale, whatever this machine's load
        window = std::make_unique<render::GameWindow>(host->engine(), options);
        return window->Open();
    }
    void Draw(int frames = 20, const std::string& shot = "") {
        for (int i = 0; i < frames; ++i)
            ASSERT_TRUE(window->Frame(1.0 / 60, nullptr, i == frames - 1 ? shot : ""));
    }
    void ExpectGoodPicture(const std::string& what) {
        const std::string path = shots.str() + "/shot.png";
        Draw(2, path);
        render::RgbaImage img;
        ASSERT_TRUE(render::ReadPng(path, img)) << what;
        EXPECT_EQ(render::ScreenshotProblem(img, 1280, 720), "") << what;
    }
    void TearDown() override {
        window.reset();
        MenuTest::TearDown();
    }
    std::unique_ptr<render::GameWindow> window;
    testing_support::TempDir shots;
};

TEST_F(ScenePassTest, FullScreenScreensHideTheWorldAndTheSwitchesShapeItsPicture) {
    Launch();
    if (!Open()) GTEST_SKIP() << "no OpenGL context on this machine";
    Draw();
    EXPECT_TRUE(window->sceneDrawn()) << "the showroom shows through the main view's tint";
    EXPECT_EQ(window->sceneWidth(), 1280);
    EXPECT_EQ(window->sceneSamples(), 0);

    ASSERT_TRUE(host->Click("Play_Btn"));
    ASSERT_TRUE(host->Click("StuntsMode_Btn"));
    Draw();
    EXPECT_FALSE(window->sceneDrawn()) << "nothing of the world shows behind the level grid";
    ExpectGoodPicture("the grid");
    ASSERT_TRUE(host->Click("StuntsEventsPanelBack_Btn"));
    ASSERT_TRUE(host->Click("EventSelectionBack_Btn"));

    ASSERT_TRUE(host->Click("Settings_Btn"));
    ASSERT_TRUE(host->Click("Antialiacing"));     // 2x
    ASSERT_TRUE(host->Click("Antialiacing"));     // 4x
    ASSERT_TRUE(host->Click("GraphicsQuality"));  // medium: quality level 3
    ASSERT_TRUE(host->Click("GraphicsQuality"));  // low: quality level 1
    ASSERT_TRUE(host->Click("Settings_Back"));
    host->StepSeconds(0.5);  // the panel slides away
    Draw();
    ASSERT_TRUE(window->sceneDrawn());
    EXPECT_GT(window->sceneSamples(), 1);
    EXPECT_LE(window->sceneSamples(), 4);
    const float scale = QualitySettings::level(1).renderScale;
    ASSERT_LT(scale, 1.0f);
    EXPECT_EQ(window->sceneWidth(), int(1280 * scale + 0.5f));
    EXPECT_EQ(window->sceneHeight(), int(720 * scale + 0.5f));
    EXPECT_EQ(window->width(), 1280);  // the interface keeps the window's resolution
    ExpectGoodPicture("multisampled and scaled");
}

}  // namespace
