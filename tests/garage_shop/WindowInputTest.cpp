#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GarageHost.h"
#include "garage/Door.h"
#include "garage/UltimateGarageCam.h"
#include "garage/VehicleSelection.h"
#include "platform/Input.h"
#include "render/Window.h"
#include "shell/Manu_Handler.h"
#include "support/SdlEvents.h"

using namespace platform;

namespace {

// The garage in the window on the offscreen driver, played with SDL events: the mouse drags, the wheel
// and clicks go through the window's input layer as a player's would.
struct GarageWindow : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Input::Reset();
        garage = std::make_unique<GarageHost>();
        if (Manu_Handler* m = Manu_Handler::instance)  // the first-run panels would cover the garage
            for (auto* panel : {&m->DemoInfo, &m->PrivacyPanel, &m->avatarPanel, &m->infoPanel,
                                &m->DailyRewardPanel, &m->RateUsScreen})
                if (*panel) (*panel)->SetActive(false);
        render::WindowOptions options;
        options.frames = 100000;  // scripted: no audio device, no vsync wait
        window = std::make_unique<render::GameWindow>((*garage)->engine(), options);
        if (!window->Open()) GTEST_SKIP() << "no OpenGL context on this machine";
        Frames(30);
    }
    void TearDown() override {
        window.reset();
        garage.reset();
        Input::Reset();
    }
    void Frames(int n, const std::string& shot = "") {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(window->Frame(1.0 / 60, nullptr, i == n - 1 ? shot : ""));
    }
    Vec2 CentreOf(const std::string& name) {
        GameObject* g = (*garage)->Find(name);
        Vec2 a, b;
        EXPECT_TRUE(g && window->DrawnRect(g, a, b)) << name << " is not on screen";
        return (a + b) * 0.5f;
    }
    // Presses at `from`, moves by `step` pixels a frame for `frames` frames and lets go.
    void Drag(Vec2 from, Vec2 step, int frames) {
        sdl_events::MouseButton(from, true);
        Frames(1);
        Vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            sdl_events::MouseMove(at, step, true);
            Frames(1);
        }
        sdl_events::MouseButton(at, false);
        Frames(1);
    }
    void Click(const std::string& name) {
        const Vec2 at = CentreOf(name);
        sdl_events::MouseMove(at, {0, 0}, false);
        sdl_events::MouseButton(at, true);
        Frames(1);
        sdl_events::MouseButton(at, false);
        Frames(2);
    }
    UltimateGarageCam& Cam() { return *UltimateGarageCam::instance; }

    std::unique_ptr<GarageHost> garage;
    std::unique_ptr<render::GameWindow> window;
};

const Vec2 kOpenFloor{500, 300};  // over the showroom floor, clear of every panel

TEST_F(GarageWindow, ADragTurnsTheShowroomCarUnlessItBeganOnAButtonAndTheWheelZooms) {
    ASSERT_NE(UltimateGarageCam::instance, nullptr);
    Frames(30);
    // The automatic turn runs clockwise (yaw grows); a drag to the left turns it back and reverses it.
    float before = Cam().rotationYAxis;
    Drag(kOpenFloor, {-20, 0}, 10);
    EXPECT_LT(Cam().rotationYAxis, before - 5) << "a leftward drag turns the car the other way";
    EXPECT_FALSE(Cam().ClockwiseRotation);

    // Back to clockwise, then the same drag starting on a button (released off it, so no click).
    Drag(kOpenFloor, {20, 0}, 5);
    ASSERT_TRUE(Cam().ClockwiseRotation);
    Frames(60);
    before = Cam().rotationYAxis;
    Drag(CentreOf("Customization_Btn"), {-20, -20}, 10);
    EXPECT_TRUE(Cam().ClockwiseRotation) << "a drag that began on a button must not turn the car";
    EXPECT_GT(Cam().rotationYAxis, before) << "only the automatic turn moved the camera";
    EXPECT_TRUE((*garage)->IsActive("Customization_Btn")) << "released off the button: no click";

    const float far = Cam().distance;
    sdl_events::Wheel(2);
    Frames(3);
    EXPECT_LT(Cam().distance, far - 0.5f) << "the wheel zooms in";
    sdl_events::Wheel(-10);
    Frames(3);
    EXPECT_FLOAT_EQ(Cam().distance, Cam().distanceMax) << "and out, no further than the limit";
}

TEST_F(GarageWindow, InTheInspectViewAClickOnLeftDoorSwingsTheDoorAndADragTurnsTheCar) {
    Click("InspectVehicle_Btn");
    ASSERT_TRUE((*garage)->IsActive("LeftDoorBtn"));
    Frames(60);
    VehicleSelection* shown = VehicleSelection::instance;
    ASSERT_NE(shown, nullptr);
    GameObject* car = shown->Vehicles[static_cast<size_t>(shown->carindex)].get();
    GameObject* hinge = car->transform().Find("LeftDoor")->gameObject();
    Door* door = hinge->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->isOpened);

    Click("LeftDoorBtn");
    Frames(40);
    EXPECT_TRUE(door->isOpened);
    EXPECT_NEAR(hinge->transform().localEulerAngles().y, door->rotationAngleY, 0.5f);
    for (const char* other : {"RightDoor", "Hood", "Trunk"})
        EXPECT_FALSE(car->transform().Find(other)->gameObject()->GetComponent<Door>()->isOpened) << other;

    // The inspect view stops the automatic turn; a drag still turns the car.
    Frames(30);
    const float before = Cam().rotationYAxis;
    Drag(kOpenFloor, {30, 0}, 10);
    EXPECT_GT(Cam().rotationYAxis, before + 5);
    const char* keep = std::getenv("GARAGE_SHOT_DIR");
    if (keep) Frames(30, std::string(keep) + "/inspect_open_door.png");

    Click("LeftDoorBtn");
    Frames(40);
    EXPECT_FALSE(door->isOpened) << "a second click shuts it";
}

TEST_F(GarageWindow, OneFingerTurnsTheShowroomCarUnlessItBeganOnAButtonAndTwoFingersZoom) {
    ASSERT_NE(UltimateGarageCam::instance, nullptr);
    Frames(30);
    const Vec2 size(float(window->width()), float(window->height()));
    // One finger dragged to the left, from the open floor and from a button: only the first turns the car.
    const struct {
        const char* from;  // a button's name, or null for the open floor
        bool turns;
    } drags[] = {{nullptr, true}, {"Customization_Btn", false}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.from ? d.from : "open floor");
        Drag(kOpenFloor, {20, 0}, 5);  // clockwise again, by the mouse
        Frames(30);
        ASSERT_TRUE(Cam().ClockwiseRotation);
        const float before = Cam().rotationYAxis;
        Vec2 at = (d.from ? CentreOf(d.from) : kOpenFloor) / size;
        sdl_events::Finger(SDL_FINGERDOWN, 7, at);
        Frames(1);
        for (int i = 0; i < 10; ++i) {
            at.x -= 0.015f;
            sdl_events::Finger(SDL_FINGERMOTION, 7, at, {-0.015f, 0});
            Frames(1);
        }
        sdl_events::Finger(SDL_FINGERUP, 7, at);
        Frames(2);
        EXPECT_EQ(Cam().ClockwiseRotation, !d.turns);
        if (d.turns)
            EXPECT_LT(Cam().rotationYAxis, before - 5);
        else
            EXPECT_GT(Cam().rotationYAxis, before) << "only the automatic turn moved the camera";
    }

    // Two fingers spreading apart zoom in; pinching together zooms out, within the limits.
    const float far = Cam().distance;
    auto pinch = [&](float from, float to) {
        Vec2 a(0.4f - from, 0.45f), b(0.4f + from, 0.45f);
        sdl_events::Finger(SDL_FINGERDOWN, 1, a);
        sdl_events::Finger(SDL_FINGERDOWN, 2, b);
        Frames(1);
        const float step = (to - from) / 8;
        for (int i = 0; i < 8; ++i) {
            a.x -= step, b.x += step;
            sdl_events::Finger(SDL_FINGERMOTION, 1, a, {-step, 0});
            sdl_events::Finger(SDL_FINGERMOTION, 2, b, {step, 0});
            Frames(1);
        }
        sdl_events::Finger(SDL_FINGERUP, 2, b);
        sdl_events::Finger(SDL_FINGERUP, 1, a);
        Frames(2);
    };
    pinch(0.05f, 0.15f);
    EXPECT_LT(Cam().distance, far - 0.5f) << "spreading the fingers zooms in";
    pinch(0.2f, 0.02f);
    pinch(0.2f, 0.02f);
    EXPECT_FLOAT_EQ(Cam().distance, Cam().distanceMax) << "pinching zooms out, no further than the limit";
}

}  // namespace
