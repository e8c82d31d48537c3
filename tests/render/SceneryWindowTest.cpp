#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "WindowTest.h"
#include "city/Gameplay_Handler.h"
#include "missions/StuntsMissionManager.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/physics/Rigidbody.h"
#include "profile/ProfileKeys.h"
#include "render/ImageCheck.h"
#include "render/Window.h"
#include "scenery/RotatingBillboardScript.h"
#include "scenes/GameScenes.h"
#include "support/GameHost.h"
#include "support/ServiceSdks.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// A course's scenery in the window on the offscreen driver, the car held still where the view shows it.
struct SceneryWindow : testing_support::WindowTest {
    void Start(bool mega, int level) {
        ASSERT_NO_FATAL_FAILURE(StartAtMenu());
        ASSERT_TRUE(StartStuntLevel(mega, level));
        OpenWindow(0);
    }
    static StuntsMissionManager* mm() { return StuntsMissionManager::instance; }
    GameObject* car() { return mm()->currentPlayer.get(); }
    // Holds the car still at a pose; the chase view settles behind it.
    void HoldCar(const Vec3& at, float yaw, float pitch = 0) {
        ASSERT_TRUE(host->Click("EngineStart_Btn"));  // from the start view to the chase view
        auto* rb = car()->GetComponent<Rigidbody>();
        rb->SetKinematic(true);
        car()->transform().SetPositionAndRotation(at, math::Euler(pitch, yaw, 0));
        WaitThenDraw(120);
    }
    // Where the picture goes: the kept folder when asked for, else a temp one.
    std::string ShotPath(const std::string& name) {
        const char* keep = std::getenv("DRIVE_SHOT_DIR");
        return (keep ? std::string(keep) : temp.str()) + "/" + name;
    }
    // Pixels of the screenshot's lower or upper half that pass a colour test.
    static int Count(const render::RgbaImage& img, bool lowerHalf, bool (*test)(int r, int g, int b)) {
        int n = 0;
        for (int y = lowerHalf ? img.height / 2 : 0; y < (lowerHalf ? img.height : img.height / 2); ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
                n += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }

    testing_support::TempDir temp;
};

TEST_F(SceneryWindow, ABillboardMidTurnShowsTwoAdvertsAtOnce) {
    Start(false, 0);
    GameObject* boardObject = host->Find("Billboard_0");
    ASSERT_NE(boardObject, nullptr);
    auto* board = boardObject->GetComponent<RotatingBillboardScript>();
    // The car on the road facing the billboard's pictures, some way off.
    const Vec3 p = boardObject->transform().position(), f = boardObject->transform().forward();
    const Vec3 right = boardObject->transform().right();
    const Vec3 at = Vec3(p.x, 0.6f, p.z) - f * 18.0f - right * 8.0f;
    HoldCar(at, std::atan2(f.x, f.z) * math::kRad2Deg);
    // Until the first slats have turned over and the last have not yet started.
    ASSERT_TRUE(host->RunUntil(
        [&] { return board->turned.front() > 70 && board->turn.back() && board->turned.back() < 50; }, 12));
    const std::string shot = ShotPath("billboard_mid_turn.png");
    Frames(1, shot);
    render::RgbaImage img;
    ASSERT_TRUE(render::ReadPng(shot, img));
    EXPECT_EQ(render::ScreenshotProblem(img, window->width(), window->height()), "");
    // The billboard's square on screen holds both pictures' colours: many of them, not a flat panel.
    const Vec3 middle =
        board->AdvertisementParts[board->AdvertisementParts.size() / 2]->transform().position();
    const Vec3 centre = Camera::main()->WorldToScreenPoint(middle, img.width, img.height);
    render::RgbaImage crop;
    crop.width = crop.height = 120;
    for (int y = 0; y < crop.height; ++y)
        for (int x = 0; x < crop.width; ++x) {
            const int sx = std::clamp(int(centre.x) - 60 + x, 0, img.width - 1);
            const int sy = std::clamp(img.height - int(centre.y) - 60 + y, 0, img.height - 1);
            for (int c = 0; c < 4; ++c)
                crop.pixels.push_back(img.pixels[(size_t(sy) * img.width + sx) * 4 + c]);
        }
    EXPECT_GT(render::DistinctColours(crop), 12);
}

TEST_F(SceneryWindow, WaterUnderAMegaRampUnderTheSky) {
    Start(true, 0);
    GameObject* water = host->Find("FailZone_1_water");
    ASSERT_NE(water, nullptr);
    // Over the gap, looking down the course at the water below.
    const Vec3 w = water->transform().position();
    // In the flight off the launch ramp, over the landing ramp and the water beside it.
    HoldCar(Vec3(w.x, w.y + 44, w.z - 76), 0, 16);
    const std::string shot = ShotPath("megaramp_water_sky.png");
    Frames(1, shot);
    render::RgbaImage img;
    ASSERT_TRUE(render::ReadPng(shot, img));
    EXPECT_EQ(render::ScreenshotProblem(img, window->width(), window->height()), "");
    // Water below the horizon: blue over the green ground.
    auto blue = [](int r, int g, int b) { return b > 150 && b > r + 60 && b > g + 10; };
    EXPECT_GT(Count(img, true, blue), img.width * 10);
}

TEST_F(SceneryWindow, TheShowcaseNamesTheOrderOverItsBillboard) {
    testing_support::ResetForWindow();
    testing_support::GameHost::Options o;
    o.firstScene = scenes::kSplash;
    host = std::make_unique<testing_support::GameHost>(o);
    ASSERT_TRUE(host->RunUntilScene(scenes::kMainMenu, 10));
    host->StepFrames(2);
    OpenWindow(2);
    ASSERT_TRUE(host->Click("SceneryDemo_Btn"));
    ASSERT_TRUE(host->RunUntilScene(scenes::kDemo, 2));
    WaitThenDraw(150, ShotPath("scenery_showcase.png"));
    GameObject* label = host->Find("SceneryShowcase/Billboard_Showcase/OrderLabel");
    ASSERT_NE(label, nullptr);
    Vec2 a, b;
    EXPECT_TRUE(window->DrawnRect(label, a, b)) << "the order's name is drawn over the billboard";
}

TEST_F(SceneryWindow, TheCityBuildingSiteAndItsCraneFromTheRingRoad) {
    ASSERT_NO_FATAL_FAILURE(StartAtMenu());
    PlayerPrefs::SetInt(ProfileKeys::PoliceChaseGameplay, 0);
    host->engine().LoadScene(scenes::kCity);
    host->StepFrames(1);
    ASSERT_TRUE(host->RunUntil(
        [] { return Gameplay_Handler::instance && Gameplay_Handler::instance->currentPlayer; }, 5));
    OpenWindow(0);
    GameObject* site = host->FindAny("City/Scenery/BuildingSite");
    GameObject* zone = host->FindAny("City/Scenery/ShowNear_BuildingSite");
    ASSERT_TRUE(site && zone);
    // Down the eastern ring road towards the site, inside its zone.
    GameObject* car = Gameplay_Handler::instance->currentPlayer.get();
    car->GetComponent<Rigidbody>()->SetKinematic(true);
    const Vec3 at = zone->transform().position() + Vec3(40, -4.4f, -80);
    car->transform().SetPositionAndRotation(at, math::Euler(0, 0, 0));
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    const std::string shot = ShotPath("city_building_site.png");
    WaitThenDraw(120, shot);
    EXPECT_TRUE(site->activeSelf());
    render::RgbaImage img;
    ASSERT_TRUE(render::ReadPng(shot, img));
    // The crane's yellow stands over the street.
    auto yellow = [](int r, int g, int b) { return r > 180 && g > 120 && b < 80 && r > b + 120; };
    EXPECT_GT(Count(img, false, yellow), 200);
}

TEST_F(SceneryWindow, TheCloudsDriftWithTheSky) {
    Start(true, 0);
    GameObject* sky = host->Find("Sky");
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->GetComponent<Skybox>(), nullptr);
    HoldCar(car()->transform().position() + Vec3(0, 1, 0), 0);
    // A patch of open sky between the read-outs at the top of the view.
    auto patch = [&](const std::string& name) {
        const std::string shot = ShotPath(name);
        Frames(1, shot);
        render::RgbaImage img;
        EXPECT_TRUE(render::ReadPng(shot, img));
        std::vector<int> out;
        for (int y = 0; y < img.height / 14; ++y)
            for (int x = img.width * 23 / 100; x < img.width * 39 / 100; ++x)
                for (int c = 0; c < 3; ++c) out.push_back(img.pixels[(size_t(y) * img.width + x) * 4 + c]);
        return out;
    };
    auto difference = [](const std::vector<int>& a, const std::vector<int>& b) {
        double sum = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(a[i] - b[i]);
        return sum / double(std::max<size_t>(a.size(), 1));
    };
    const auto before = patch("sky_before.png");
    const auto still = patch("sky_still.png");
    sky->transform().Rotate(Vec3(0, 0, 25));  // what its turn does in a while
    const auto turned = patch("sky_turned.png");
    EXPECT_LT(difference(before, still), 1.0);
    EXPECT_GT(difference(still, turned), 3.0);
}

}  // namespace
