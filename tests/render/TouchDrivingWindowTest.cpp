#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "WindowTest.h"
#include "city/Gameplay_Handler.h"
#include "missions/StuntsMissionManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"
#include "platform/vehicle/ControlScheme.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/ProfileKeys.h"
#include "render/Window.h"
#include "scenes/GameScenes.h"
#include "support/GameHost.h"
#include "support/SdlEvents.h"
#include "support/ServiceSdks.h"

using namespace platform;

namespace {

// The on-screen driving controls in the window, played with SDL finger and mouse events: the control
// scheme of the settings picks the arrow buttons or the steering wheel, and several fingers each hold
// their own control.
struct TouchDriving : testing_support::WindowTest {
    void SetUp() override { StartAtMenu(); }
    // The control scheme as the profile keeps it; the menu applies it when it starts, as after a launch.
    void UseScheme(const char* flag) {
        for (const char* f : {ProfileKeys::Arrows, ProfileKeys::Steering, ProfileKeys::Tilt})
            PlayerPrefs::SetInt(f, std::string(f) == flag ? 1 : 0);
        PlayerPrefs::SetInt(ProfileKeys::VolumeSet, 1);
        host->engine().LoadScene(scenes::kMainMenu);
        host->StepFrames(3);
    }
    void Open(const char* scene, const std::function<bool()>& ready) {
        host->engine().LoadScene(scene);
        host->StepFrames(1);
        ASSERT_TRUE(host->RunUntil(ready, 20));
        OpenWindow(20);
    }
    void OpenStunts() {
        PlayerPrefs::SetInt("stunts", 1);
        PlayerPrefs::SetInt("CurrentSelectedStuntEvent", 0);
        Open(scenes::kStunts, [] { return mm() && mm()->currentPlayer; });
    }
    void TearDown() override {
        WindowTest::TearDown();
        TouchControls::Reset();
        VehicleSettings::SetMobileControlMode(MobileControlMode::TouchScreen);
    }
    static StuntsMissionManager* mm() { return StuntsMissionManager::instance; }
    static Vec2 Fraction(Vec2 px) {
        int w = 1, h = 1;
        SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
        return {px.x / w, px.y / h};
    }
    void FingerDown(SDL_FingerID id, Vec2 px) { sdl_events::Finger(SDL_FINGERDOWN, id, Fraction(px)); }
    void FingerUp(SDL_FingerID id, Vec2 px) { sdl_events::Finger(SDL_FINGERUP, id, Fraction(px)); }
    // Slides a finger from one point to another in a few motion events, a frame after each.
    void Slide(SDL_FingerID id, Vec2 from, Vec2 to, int steps = 6) {
        for (int i = 1; i <= steps; ++i) {
            const Vec2 a = from + (to - from) * (float(i - 1) / steps),
                       b = from + (to - from) * (float(i) / steps);
            sdl_events::Finger(SDL_FINGERMOTION, id, Fraction(b), Fraction(b) - Fraction(a));
            Frames(1);
        }
        Frames(3);  // a physics step or two with the last position
    }
    void Tap(SDL_FingerID id, const std::string& name) {
        const Vec2 at = Centre(name);
        FingerDown(id, at);
        Frames(1);
        FingerUp(id, at);
        Frames(2);
    }
    VehicleController* car() { return mm()->currentPlayer->GetComponent<VehicleController>(); }
    const VehicleInput& applied() { return car()->appliedInput(); }
};

TEST_F(TouchDriving, OneFingerSteersTheWheelWhileAnotherHoldsTheGas) {
    UseScheme(ProfileKeys::Steering);
    OpenStunts();
    Tap(1, "EngineStart_Btn");
    ASSERT_TRUE(car()->engineRunning());
    EXPECT_TRUE(host->IsActive("SteeringWheel_Btn"));
    EXPECT_FALSE(host->IsActive("Left_Btn")) << "the wheel takes the arrows' place";
    EXPECT_FALSE(host->IsActive("Right_Btn"));

    const Vec2 gas = Centre("Gas_Btn"), wheel = Centre("SteeringWheel_Btn");
    FingerDown(2, gas);
    Frames(20);
    EXPECT_EQ(applied().throttle, 1.0f);
    EXPECT_EQ(applied().steer, 0.0f);

    // Half the drag range to the left, then on past the wheel's rim: the wheel keeps the finger.
    FingerDown(3, wheel);
    Frames(1);
    Slide(3, wheel, wheel - Vec2(60, 0));
    EXPECT_NEAR(applied().steer, -0.5f, 0.02f);
    EXPECT_EQ(applied().throttle, 1.0f) << "the gas finger still holds";
    Slide(3, wheel - Vec2(60, 0), wheel + Vec2(300, 40));
    EXPECT_EQ(applied().steer, 1.0f);
    const char* dir = std::getenv("TOUCH_SHOT_DIR");
    Frames(20, dir ? std::string(dir) + "/touch_wheel_steering.png" : "");
    EXPECT_GT(car()->speed(), 5.0f) << "the held gas drives the car";

    // Lifting the wheel finger swings the wheel back; the gas stays held until its finger lifts.
    FingerUp(3, wheel + Vec2(300, 40));
    Frames(30);
    EXPECT_EQ(applied().steer, 0.0f);
    EXPECT_EQ(applied().throttle, 1.0f);
    FingerUp(2, gas);
    Frames(4);
    EXPECT_EQ(applied().throttle, 0.0f);
}

TEST_F(TouchDriving, TheArrowSchemeHoldsAnArrowBesideTheGasAndTiltShowsNeither) {
    UseScheme(ProfileKeys::Arrows);
    OpenStunts();
    Tap(1, "EngineStart_Btn");
    EXPECT_TRUE(host->IsActive("Left_Btn"));
    EXPECT_FALSE(host->IsActive("SteeringWheel_Btn"));

    const Vec2 gas = Centre("Gas_Btn"), right = Centre("Right_Btn");
    FingerDown(4, right);
    FingerDown(5, gas);
    Frames(30);
    EXPECT_EQ(applied().throttle, 1.0f);
    EXPECT_EQ(applied().steer, 1.0f);
    // Sliding off an arrow lets it go; the gas finger is unaffected.
    Slide(4, right, right + Vec2(0, -200));
    Frames(30);
    EXPECT_EQ(applied().steer, 0.0f);
    EXPECT_EQ(applied().throttle, 1.0f);
    FingerUp(4, right + Vec2(0, -200));
    FingerUp(5, gas);
    Frames(4);
    EXPECT_EQ(applied().throttle, 0.0f);

    // A finger still down when the window loses focus never sends its release: the pedal lets go.
    FingerDown(6, gas);
    Frames(3);
    ASSERT_TRUE(TouchControls::IsPressed(TouchButton::Gas));
    sdl_events::Focus(false);
    Frames(3);
    ASSERT_TRUE(host->IsActive("PauseScreen"));
    sdl_events::Focus(true);
    Frames(2);
    sdl_events::Key(SDLK_ESCAPE, true);  // resume
    Frames(2);
    sdl_events::Key(SDLK_ESCAPE, false);
    Frames(3);
    ASSERT_FALSE(host->IsActive("PauseScreen"));
    EXPECT_FALSE(host->Find("Gas_Btn")->GetComponent<Button>()->pressed);
    EXPECT_FALSE(TouchControls::IsPressed(TouchButton::Gas));

    VehicleSettings::SetMobileControlMode(MobileControlMode::Gyro);
    Frames(2);
    EXPECT_FALSE(host->IsActive("Left_Btn"));
    EXPECT_FALSE(host->IsActive("SteeringWheel_Btn"));
    EXPECT_TRUE(host->IsActive("Gas_Btn")) << "tilting steers; the pedals stay";
}

TEST_F(TouchDriving, TheMouseDragsTheWheelAndLettingGoCentresIt) {
    UseScheme(ProfileKeys::Steering);
    OpenStunts();
    Tap(1, "EngineStart_Btn");
    const Vec2 wheel = Centre("SteeringWheel_Btn");
    sdl_events::MouseMove(wheel, {0, 0}, false);
    sdl_events::MouseButton(wheel, true);
    Frames(1);
    sdl_events::MouseMove(wheel + Vec2(30, 0), {30, 0}, true);
    Frames(3);
    EXPECT_NEAR(applied().steer, 0.25f, 0.02f);
    sdl_events::MouseButton(wheel + Vec2(30, 0), false);
    Frames(30);
    EXPECT_EQ(applied().steer, 0.0f);
}

TEST_F(TouchDriving, TheCityCarriesTheWheelAndTheGasForTwoFingers) {
    UseScheme(ProfileKeys::Steering);
    PlayerPrefs::SetInt(ProfileKeys::PoliceChaseGameplay, 0);
    Open(scenes::kCity,
         [] { return Gameplay_Handler::instance && Gameplay_Handler::instance->currentPlayer; });
    Tap(1, "EngineStart_Btn");
    auto* city = Gameplay_Handler::instance->currentPlayer->GetComponent<VehicleController>();
    ASSERT_TRUE(city->engineRunning());
    EXPECT_FALSE(host->IsActive("Left_Btn"));
    const Vec2 gas = Centre("Gas_Btn"), wheel = Centre("SteeringWheel_Btn");
    // The wheel's finger first this time: it is the pointer, and the gas finger beside it is no pinch.
    FingerDown(3, wheel);
    FingerDown(2, gas);
    Frames(1);
    Slide(3, wheel, wheel - Vec2(200, 0));
    Frames(10);
    EXPECT_EQ(city->appliedInput().throttle, 1.0f);
    EXPECT_EQ(city->appliedInput().steer, -1.0f);
    if (const char* dir = std::getenv("TOUCH_SHOT_DIR"))
        Frames(40, std::string(dir) + "/touch_city_wheel.png");
    FingerUp(3, wheel - Vec2(200, 0));
    FingerUp(2, gas);
    Frames(30);
    EXPECT_EQ(city->appliedInput().throttle, 0.0f);
    EXPECT_EQ(city->appliedInput().steer, 0.0f);
}

}  // namespace
