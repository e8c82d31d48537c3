#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GarageHost.h"
#include "platform/PlayerPrefs.h"
#include "render/ImageCheck.h"
#include "render/Window.h"
#include "shell/Manu_Handler.h"

using namespace platform;

// Three different cars in the showroom and the rims panel with a rim on preview, drawn on the offscreen
// driver. Each picture must differ from the one before: a car that did not change model or a rim panel
// that did not move the camera would give the same image. With LOOK_SHOT_DIR set the pictures are kept.
TEST(LookShots, ThreeCarsAndTheRimsPanelLookDifferent) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GarageHost g;
    PlayerPrefs::SetInt("TotalCash", 25000);
    PlayerPrefs::SetInt("TotalDiamond", 120);
    g.Browse(3);
    if (Manu_Handler* m = Manu_Handler::instance)  // the first-run panels would cover the pictures
        for (auto* panel : {&m->DemoInfo, &m->PrivacyPanel, &m->avatarPanel, &m->infoPanel,
                            &m->DailyRewardPanel, &m->RateUsScreen})
            if (*panel) (*panel)->SetActive(false);
    render::WindowOptions options;
    options.frames = 1000;
    render::GameWindow window(g->engine(), options);
    if (!window.Open()) GTEST_SKIP() << "no OpenGL context on this machine";

    testing_support::TempDir dir;
    const char* keep = std::getenv("LOOK_SHOT_DIR");
    render::RgbaImage previous;
    auto shoot = [&](const std::string& name) {
        const std::string path = dir.str() + "/" + name + ".png";
        // A second of game time for the camera to settle, drawn at its end.
        g->StepFrames(57);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.Frame(1.0 / 60, nullptr, i == 2 ? path : ""));
        render::RgbaImage img;
        ASSERT_TRUE(render::ReadPng(path, img));
        EXPECT_EQ(render::ScreenshotProblem(img, 1280, 720), "") << name;
        if (!previous.pixels.empty()) {
            size_t differ = 0;
            for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
                differ += img.pixels[i] != previous.pixels[i] || img.pixels[i + 1] != previous.pixels[i + 1];
            EXPECT_GT(differ, img.pixels.size() / 4 / 20) << name << " looks like the picture before it";
        }
        previous = img;
        if (keep)
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    };
    g.Browse(3);
    shoot("look_garage_car3");
    g.Browse(5);
    shoot("look_garage_car5");
    g.Browse(0);  // an owned car: the customise panels are for cars the player has
    shoot("look_garage_car0");
    g.Press("Customization_Btn");
    g.Press("RimsCustomization_Btn");
    g.Press("ChangeRimColor_Btn");
    g.Press("RimPaint_White");
    g.Press("ChangeRim_Btn");
    g.Press("Rim_3");
    shoot("look_garage_rims");
}
