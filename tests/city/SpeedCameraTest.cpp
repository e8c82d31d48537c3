#include "CityJobsFixture.h"

#include <algorithm>

#include "city/DashboardReading.h"
#include "city/speedcam/SpeedCameraTrigger.h"
#include "city/speedcam/SpeedMeterContainer.h"
#include "platform/vehicle/VehicleCamera.h"

using namespace platform;

namespace {
bool Shown(const Ref<GameObject>& go) {
    return go && go->activeInHierarchy();
}
}  // namespace

class SpeedCameraTest : public CityJobsTest {
protected:
    std::vector<SpeedCameraTrigger*> Cameras() {
        return host->engine().FindObjectsOfType<SpeedCameraTrigger>();
    }
    // Through the camera's volume at a steady speed; returns after the car is well past it.
    void Pass(SpeedCameraTrigger& cam, float kmh) {
        Approach(cam.transform().position(), cam.Parent->transform().eulerAngles().y, 12, kmh);
        host->RunUntil([&] { return Shown(city()->FlashScreen); }, 12 / (kmh / 3.6f) + 1);
    }
};

TEST_F(SpeedCameraTest, AtTheSpeedPaysOnceFreezesUntilContinueAndRemovesTheCamera) {
    Drive();
    ASSERT_GE(Cameras().size(), 8u);
    SpeedCameraTrigger& cam = *Cameras()[0];
    // The board shows what the content asks for.
    EXPECT_EQ(cam.RewardText->text, "Reward: " + std::to_string(cam.reward) + "$");
    EXPECT_EQ(cam.RequiredSpeedText->text, std::to_string(cam.MaxSpeed) + " KMPH");
    cam.MaxSpeed = 80;
    const int before = Cash();
    Pass(cam, 80.4f);
    ASSERT_TRUE(Shown(city()->FlashScreen));
    EXPECT_EQ(cam.speed, 80);
    // Paid at the camera, before the celebration shows.
    EXPECT_EQ(Cash(), before + cam.reward);
    EXPECT_FALSE(cam.Parent->activeSelf());
    EXPECT_EQ(city()->SpeedCamRewardText->text, "+" + std::to_string(cam.reward));
    EXPECT_EQ(city()->PlayerCamera->mode(), VehicleCamera::Mode::Cinematic);
    EXPECT_FALSE(Shown(city()->MobileControls));

    // Half a second of real time, then the game freezes; a second later the panel shows.
    ASSERT_TRUE(host->RunUntil([&] { return Shown(city()->SpeedCamSuccessPanel); }, 3));
    EXPECT_EQ(host->engine().timeScale(), 0);
    EXPECT_FALSE(Shown(city()->FlashScreen));  // the flash has run its course
    const double frozen = host->gameTime();
    host->StepFrames(120);
    EXPECT_EQ(host->gameTime(), frozen);
    EXPECT_TRUE(Shown(city()->SpeedCamSuccessPanel));

    ASSERT_TRUE(host->Click("SpeedCamContinue_Btn"));
    EXPECT_EQ(host->engine().timeScale(), 1);
    EXPECT_FALSE(Shown(city()->SpeedCamSuccessPanel));
    EXPECT_TRUE(Shown(city()->MobileControls));
    EXPECT_EQ(city()->PlayerCamera->mode(), VehicleCamera::Mode::Chase);
    EXPECT_EQ(Cash(), before + cam.reward);

    // Its place again, faster still: the camera is gone.
    Pass(cam, 120.4f);
    EXPECT_FALSE(Shown(city()->FlashScreen));
    EXPECT_EQ(Cash(), before + cam.reward);
}

// The pause screen's RESUME over the celebration, whether the game froze while paused or before it.
TEST_F(SpeedCameraTest, ResumeDuringTheCelebrationKeepsItFrozenUntilContinue) {
    Drive();
    for (bool panelUp : {false, true}) {
        SCOPED_TRACE(panelUp ? "paused over the panel" : "paused at the flash");
        SpeedCameraTrigger& cam = *Cameras()[panelUp ? 1 : 0];
        cam.MaxSpeed = 80;
        Pass(cam, 90.4f);
        ASSERT_TRUE(Shown(city()->FlashScreen));
        if (panelUp) {
            ASSERT_TRUE(host->RunUntil([&] { return Shown(city()->SpeedCamSuccessPanel); }, 3));
        }
        ASSERT_TRUE(host->Click("Pause_Btn"));
        host->StepFrames(60);
        ASSERT_TRUE(host->Click("Resume_Btn"));
        ASSERT_TRUE(host->RunUntil([&] { return Shown(city()->SpeedCamSuccessPanel); }, 3));
        EXPECT_EQ(host->engine().timeScale(), 0);
        const double frozen = host->gameTime();
        host->StepFrames(60);
        EXPECT_EQ(host->gameTime(), frozen);
        EXPECT_FALSE(Shown(city()->MobileControls));

        ASSERT_TRUE(host->Click("SpeedCamContinue_Btn"));
        EXPECT_EQ(host->engine().timeScale(), 1);
        EXPECT_TRUE(Shown(city()->MobileControls));
        CloseAdvert();  // the one RESUME asked for
    }
}

TEST_F(SpeedCameraTest, TooSlowShowsBothSpeedsAndAtFortyOrLessNothingHappens) {
    Drive();
    struct Case {
        float kmh;
        bool flashes;
        const char* shown;
    };
    const Case cases[] = {
        {79.6f, true, "79 KM/h"}, {41.4f, true, "41 KM/h"}, {40.6f, false, ""}, {25, false, ""}};
    auto cams = Cameras();
    ASSERT_GE(cams.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.kmh);
        SpeedCameraTrigger& cam = *cams[i + 1];
        cam.MaxSpeed = 80;
        const int before = Cash();
        city()->SpeedCamCurrentSpeedText->text.clear();
        Pass(cam, c.kmh);
        EXPECT_EQ(Shown(city()->FlashScreen), c.flashes);
        EXPECT_EQ(Shown(city()->SpeedCamFailedAnim), c.flashes);
        EXPECT_EQ(city()->SpeedCamCurrentSpeedText->text, c.shown);
        if (c.flashes) {
            EXPECT_EQ(city()->SpeedCamRequiredSpeedText->text, "80 KM/h");
        }
        EXPECT_EQ(Cash(), before);
        EXPECT_TRUE(cam.Parent->activeSelf());  // it stays, to be tried again
        EXPECT_EQ(host->engine().timeScale(), 1);
        if (!c.flashes) continue;
        // The animation: the warning, then the car's speed, then the speed asked for, then gone and reset.
        auto* failed = city()->SpeedCamFailedAnim.get();
        auto shown = [&](const char* part) {
            return failed->transform().Find(part)->gameObject()->activeSelf();
        };
        EXPECT_TRUE(shown("WarningText"));
        ASSERT_TRUE(host->RunUntil([&] { return shown("CurrentSpeed"); }, 3));
        EXPECT_FALSE(shown("WarningText"));
        ASSERT_TRUE(host->RunUntil([&] { return shown("RequiredSpeed"); }, 3));
        EXPECT_FALSE(shown("CurrentSpeed"));
        ASSERT_TRUE(host->RunUntil([&] { return !Shown(city()->SpeedCamFailedAnim); }, 3));
        EXPECT_TRUE(shown("WarningText"));
        EXPECT_FALSE(shown("RequiredSpeed"));
    }
}

TEST_F(SpeedCameraTest, APassBehindTheLoadingScreenDoesNotHoldTheLoad) {
    Drive();
    SpeedCameraTrigger& cam = *Cameras()[0];
    const int before = Cash();
    ASSERT_TRUE(host->Click("Pause_Btn"));
    ASSERT_TRUE(host->Click("PauseHome_Btn"));
    // The loading screen restarts the clock; the car rolls on through the camera, fast enough.
    Approach(cam.transform().position(), cam.Parent->transform().eulerAngles().y, 12, cam.MaxSpeed + 20.4f);
    EXPECT_TRUE(host->RunUntilScene(scenes::kMainMenu, 40));
    EXPECT_EQ(Cash(), before);
}

TEST_F(SpeedCameraTest, TheSpeedometerShowsTheDashboardSpeedInItsBandColour) {
    GameObject* car = Drive();
    auto* meter = host->engine().FindObjectOfType<SpeedMeterContainer>();
    ASSERT_TRUE(meter);
    ASSERT_TRUE(meter->car_Controller);
    EXPECT_EQ(meter->car_Controller->gameObject(), car);
    EXPECT_EQ(meter->SpeedMeter->maxValue, meter->car_Controller->maxSpeed);
    struct Case {
        float kmh;
        const char* text;
        Color colour;
    };
    const Color green(0, 1, 0, 1), yellow(1, 235.0f / 255.0f, 4.0f / 255.0f, 1), red(1, 0, 0, 1);
    // The east-west road through the middle of the city: long enough for a few frames at any speed.
    for (Case c : {Case{100.4f, "100", green}, Case{101.4f, "101", yellow}, Case{200.4f, "200", yellow},
                   Case{201.4f, "201", red}}) {
        SCOPED_TRACE(c.text);
        Approach(Vec3(-150, 0, 80), 90, 0, c.kmh);
        host->StepFrames(6);
        EXPECT_EQ(meter->Speed_text->text, c.text);
        EXPECT_EQ(meter->SpeedFill_img->color, c.colour);
        // The bar stops at the car's top speed.
        EXPECT_FLOAT_EQ(meter->SpeedMeter->value(), std::min(std::stof(c.text), meter->SpeedMeter->maxValue));
    }
}

TEST(DashboardReadingTest, OnlyAWholeNumberReadsAsItsValue) {
    struct Case {
        const char* text;
        int value;
    };
    for (Case c : {Case{"0", 0}, Case{"80", 80}, Case{"0079", 79}, Case{"", 0}, Case{"-5", 0}, Case{"+5", 0},
                   Case{" 80", 0}, Case{"80 ", 0}, Case{"8a", 0}, Case{"12.5", 0},
                   Case{"2147483647", 2147483647}, Case{"2147483648", 0}, Case{"99999999999999999999", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DashboardReading::Parse(c.text), c.value);
    }
}
