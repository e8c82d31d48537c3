#include <cstdlib>
#include <filesystem>

#include "MenuFixture.h"
#include "platform/PlayerPrefs.h"
#include "render/ImageCheck.h"
#include "render/Window.h"
#include "sdk/ads/HouseAds.h"
#include "shell/Manu_Handler.h"

using namespace platform;

namespace {

// Walks the menu and the garage as a new player does, drawing each screen with the window back end on the
// offscreen video driver. Every picture must be a real frame (right size, not blank, not one flat fill).
// With MENU_SHOT_DIR set the pictures are also kept there, to be looked at.
class ScreenTourTest : public MenuTest {
protected:
    void Open() {
        render::WindowOptions options;
        options.frames = 100000;  // scripted: no audio device, no vsync wait
        window = std::make_unique<render::GameWindow>(host->engine(), options);
        opened = window->Open();
    }
    void TearDown() override {
        window.reset();
        MenuTest::TearDown();
    }
    // Waits out an advert's loading cover and closes the advert the way a player does, once its close
    // button is offered.
    void DismissAdvert() {
        for (int i = 0; i < 600; ++i) {
            if (sdk::ads::HouseAds::IsFullScreenShowing())
                (void)sdk::ads::HouseAds::CloseFullScreen();
            else if (!Active("AdLoadingBG"))
                break;
            host->StepFrames(1);
        }
        ASSERT_FALSE(sdk::ads::HouseAds::IsFullScreenShowing());
        ASSERT_FALSE(Active("AdLoadingBG"));
    }
    // Lets the screen's entry animations finish, then draws it. The waits run on game time alone: only
    // the last frames, whose picture is looked at, are drawn.
    void Shoot(const std::string& name) {
        const std::string path = shots.str() + "/" + name + ".png";
        host->StepFrames(45);
        DismissAdvert();
        host->StepFrames(27);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Frame(1.0 / 60, nullptr, i == 2 ? path : ""));
        ASSERT_FALSE(window->screenshotFailed()) << name;
        render::RgbaImage img;
        ASSERT_TRUE(render::ReadPng(path, img)) << name;
        EXPECT_EQ(render::ScreenshotProblem(img, 1280, 720), "") << name;
        EXPECT_GT(render::DistinctColours(img), 24) << name << ": panels and art, not a flat fill";
        for (const std::string& problem : window->LayoutProblems()) ADD_FAILURE() << name << ": " << problem;
        if (const char* keep = std::getenv("MENU_SHOT_DIR"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void Press(const std::string& button) { ASSERT_TRUE(host->Click(button)) << button; }

    std::unique_ptr<render::GameWindow> window;
    bool opened = false;
    testing_support::TempDir shots;
};

TEST_F(ScreenTourTest, FirstRunPanelsMenuGridsSettingsExitAndGarageAreDrawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Launch(true);
    Open();
    if (!opened) GTEST_SKIP() << "no OpenGL context on this machine";

    Shoot("01_first_demo");
    Press("DemoInfoOk_Btn");
    Shoot("02_first_privacy");
    Press("AcceptPrivacy_Btn");
    Shoot("03_first_avatar");
    Press("Avatar_Btn_2");
    Press("SaveAvatar_Btn");
    host->StepFrames(1);
    Manu_Handler::instance->nameInput->TypeText("Robin");
    Manu_Handler::instance->ageInput->TypeText("27");
    Shoot("04_first_info");
    Press("InfoSave_Btn");
    ASSERT_TRUE(Active("DailyRewardPanel"));
    Shoot("05_first_daily_reward");
    Press("CloseReward_Btn");
    EXPECT_FALSE(Active("DailyRewardPanel"));
    Shoot("06_main_view");

    // A player some way in: open, locked and starred levels side by side.
    PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 4);
    PlayerPrefs::SetInt("TotalUnlockedMegaEvents_Stunts", 2);
    PlayerPrefs::SetInt("TotalUnlockedEvents_Parking", 5);
    for (int level = 0; level < 4; ++level)
        PlayerPrefs::SetInt("StarsLevel" + std::to_string(level), level % 3 + 1);
    PlayerPrefs::SetString("StuntsLevel1", "00:45");
    PlayerPrefs::SetInt("ParkingStars1", 1);
    PlayerPrefs::SetInt("ParkingStars3", 1);

    Press("Play_Btn");
    Shoot("07_mode_selection");
    Press("StuntsMode_Btn");
    Shoot("08_stunt_grid");
    Press("StuntsEventsPanelBack_Btn");
    Press("MegaRampsMode_Btn");
    Shoot("09_mega_ramp_grid");
    Press("MegaRampsEventsPanelBack_Btn");
    Press("ParkingMode_Btn");
    Shoot("10_parking_grid");
    Press("ParkingEventsPanelBack_Btn");
    Press("EventSelectionBack_Btn");

    Press("Settings_Btn");
    Shoot("11_settings");
    Press("Settings_Back");
    host->StepSeconds(0.5);  // the panel slides away first
    Press("Exit_Btn");
    Shoot("12_exit_prompt");
    Press("Exit_No");
    host->StepSeconds(0.5);
    EXPECT_FALSE(Active("Exit_Panel"));

    Press("Garage_Btn");
    ASSERT_TRUE(Active("GarageMainPanel"));
    Shoot("13_garage_showroom");
    Press("Customization_Btn");
    Shoot("14_garage_customisation");
    Press("PaintCustomization_Btn");
    Shoot("15_garage_paint");
    Press("PaintCustomizationBack_Btn");
    Press("CustomizationBack_Btn");
    Press("UpGrades_Btn");
    Shoot("16_garage_upgrades");
    Press("UpGradesBack_Btn");

    // The rest of the garage: every shop panel, the inspect view, the car's information and the panel
    // that greets a car just bought.
    const struct {
        const char* open;
        const char* panel;
        const char* shot;
    } shop[] = {{"VinylsCustomization_Btn", "Vinyl_CustomizePanel", "17_garage_vinyls"},
                {"RimsCustomization_Btn", "Rims_CustomizePanel", "18_garage_rims"},
                {"TiresCustomization_Btn", "Tire_CustomizePanel", "19_garage_tires"},
                {"SpoilerCustomization_Btn", "Spoiler_CustomizePanel", "20_garage_spoilers"},
                {"SkooperCustomization_Btn", "Skooper_CustomizePanel", "21_garage_scoops"},
                {"SmokeCustomization_Btn", "Smoke_CustomizePanel", "22_garage_smoke"}};
    Press("Car_1");  // the second shipped car takes both spoilers and scoops
    Press("Customization_Btn");
    for (const auto& p : shop) {
        SCOPED_TRACE(p.panel);
        Press(p.open);
        ASSERT_TRUE(Active(p.panel));
        Shoot(p.shot);
        std::string back = p.open;
        back.insert(back.size() - 4, "Back");
        Press(back);
        host->StepSeconds(0.5);
    }
    Press("CustomizationBack_Btn");
    Press("InspectVehicle_Btn");
    ASSERT_TRUE(Active("VehicleInspectPanel"));
    Shoot("23_garage_inspect");
    Press("InspectVehicleBack_Btn");
    Press("VehicleMoreInfo_Btn");
    ASSERT_TRUE(Active("MoreInfoScreen"));
    EXPECT_EQ(Child("MoreInfoScreen", "Title")->GetComponent<platform::Text>()->text, "CAR INFO");
    Shoot("24_garage_car_info");
    Press("VehicleMoreInfoBack_Btn");
    PlayerPrefs::SetInt("TotalDiamond", 100000);
    Press("Car_4");
    Press("buyBtn");
    ASSERT_TRUE(Active("VehicleUnlockedPanel"));
    Shoot("25_garage_car_unlocked");
}

}  // namespace
