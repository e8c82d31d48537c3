#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GarageHost.h"
#include "garage/Garage_Customization.h"
#include "platform/PlayerPrefs.h"
#include "render/ImageCheck.h"
#include "render/Window.h"
#include "shell/Manu_Handler.h"

using namespace platform;

// The garage screens drawn by the window back end on the offscreen video driver: the showroom, the paint
// panel with a previewed colour and the upgrade screen each come out as a real picture. With
// GARAGE_SHOT_DIR set the pictures are also kept there.
TEST(GarageShots, ShowroomPaintPanelAndUpgradeScreenAreDrawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GarageHost g;
    PlayerPrefs::SetInt("TotalCash", 25000);
    PlayerPrefs::SetInt("TotalDiamond", 120);
    g.Browse(1);
    if (Manu_Handler* m = Manu_Handler::instance)  // the first-run panels would cover the pictures
        for (auto* panel : {&m->DemoInfo, &m->PrivacyPanel, &m->avatarPanel, &m->infoPanel,
                            &m->DailyRewardPanel, &m->RateUsScreen})
            if (*panel) (*panel)->SetActive(false);
    render::WindowOptions options;
    options.frames = 1000;  // scripted: no audio device, no vsync wait
    render::GameWindow window(g->engine(), options);
    if (!window.Open()) GTEST_SKIP() << "no OpenGL context on this machine";

    testing_support::TempDir dir;
    const char* keep = std::getenv("GARAGE_SHOT_DIR");
    auto shoot = [&](const std::string& name) {
        const std::string path = dir.str() + "/" + name + ".png";
        // A second and a half of game time for the panels and the camera to settle, drawn at its end.
        g->StepFrames(87);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.Frame(1.0 / 60, nullptr, i == 2 ? path : ""));
        ASSERT_FALSE(window.screenshotFailed());
        render::RgbaImage img;
        ASSERT_TRUE(render::ReadPng(path, img));
        EXPECT_EQ(render::ScreenshotProblem(img, 1280, 720), "") << name;
        EXPECT_GT(render::DistinctColours(img), 24) << name << ": the car and the panels, not a flat fill";
        for (const std::string& problem : window.LayoutProblems()) ADD_FAILURE() << name << ": " << problem;
        if (keep)
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    };
    shoot("garage_showroom");
    g.Press("Customization_Btn");
    g.Press("PaintCustomization_Btn");
    g.Press("Paint_Gold");
    EXPECT_TRUE(g.Shown("SaveColorData_Btn"));
    shoot("garage_paint_preview");
    PlayerPrefs::SetInt("TotalCash", 300);
    g.Press("SaveColorData_Btn");  // refused: the toast and the shaken balance are drawn
    shoot("garage_not_enough_cash");
    g.Press("PaintCustomizationBack_Btn");
    g.Press("CustomizationBack_Btn");
    g.Press("UpGrades_Btn");
    shoot("garage_upgrades");
}
