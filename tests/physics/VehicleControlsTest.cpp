/*
 * Checks how player input becomes car controls, and how the camera and wheels answer to the car.
 * Keys, axes, tilt and touch state are fed in through static calls, PlayerDriver::Read turns them
 * into a VehicleInput, and the controls tests check that value or the car driven by it. Fed input
 * has to pass through Input::BeginFrame first, called either by Hold or by the engine's input
 * hook. The static state outlives each test's World, so the fixture clears it before and after
 * every test.
 */
#include "PhysicsFixture.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "platform/vehicle/PlayerDriver.h"
#include "platform/vehicle/TouchControlButton.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

using namespace physics_test;

namespace {

struct ControlsTest : ::testing::Test {
    World world{0.02};
    PlayerDriver* driver = nullptr;
    void SetUp() override {
        Input::Reset();
        TouchControls::Reset();
        driver = world.Car(Vec3(0))->gameObject()->AddComponent<PlayerDriver>();
    }
    // SetUp leaves the control mode alone, so a test that picked another scheme would pass it on
    // to the next one if it were not put back here.
    void TearDown() override {
        Input::Reset();
        TouchControls::Reset();
        VehicleSettings::SetMobileControlMode(MobileControlMode::TouchScreen);
    }
    // Reads the controls for a second of fixed steps (so key steering has swung fully).
    VehicleInput Hold() {
        Input::BeginFrame();  // what was fed becomes this frame's state
        VehicleInput in;
        // Read carries its steering over from call to call, so the last of the 50 reads is the
        // settled one.
        for (int i = 0; i < 50; ++i) in = driver->Read(0.02f);
        return in;
    }
};

TEST_F(ControlsTest, EachSchemeSteersFromItsOwnSourceAndKeysAlwaysWork) {
    struct Case {
        // 0 steers by buttons, 1 by tilt and 2 by the touch wheel. Tilt counts double (-0.25 gives
        // -0.5), while the wheel's 0.4 comes through unchanged.
        int mode;
        std::function<void()> feed;
        float steer;
    } cases[] = {
        {0, [] { TouchControls::SetPressed(TouchButton::Right, true); }, 1.0f},
        {0, [] { Input::SetAcceleration(Vec3(0.3f, 0, 0)); }, 0.0f},  // tilt ignored with buttons
        {1, [] { Input::SetAcceleration(Vec3(-0.25f, 0, 0)); }, -0.5f},
        {1, [] { TouchControls::SetPressed(TouchButton::Right, true); }, 0.0f},  // buttons ignored with tilt
        {2, [] { TouchControls::SetWheelSteer(0.4f); }, 0.4f},
        {2, [] { Input::SetKey(KeyCode::A, true); }, -1.0f},
        {1, [] { Input::SetAxis("Horizontal", 0.7f); }, 0.7f},  // gamepad stick
    };
    // One driver serves all the cases, so Hold's second must also carry it from the full left lock
    // of the A key to the stick's 0.7.
    for (auto& c : cases) {
        Input::Reset();
        TouchControls::Reset();
        VehicleSettings::SetMobileControlMode(c.mode);
        c.feed();
        EXPECT_NEAR(Hold().steer, c.steer, 1e-4f) << "mode " << c.mode << " expecting " << c.steer;
    }
    // The last case ran in mode 1, which is Gyro; reordering the cases changes the value expected
    // here.
    VehicleSettings::SetMobileControlMode(7);  // not a mode: the last one stays
    EXPECT_EQ(VehicleSettings::mobileControlMode(), MobileControlMode::Gyro);
}

TEST_F(ControlsTest, PedalsHandbrakeAndBoostFromKeysAndButtons) {
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::Space, true);
    Input::SetKey(KeyCode::LeftShift, true);
    VehicleInput in = Hold();
    EXPECT_EQ(in.throttle, 1.0f);
    EXPECT_EQ(in.brake, 0.0f);
    EXPECT_EQ(in.handbrake, 1.0f);
    EXPECT_EQ(in.boost, 1.0f);
    Input::Reset();
    TouchControls::SetPressed(TouchButton::Brake, true);
    in = Hold();
    EXPECT_EQ(in.throttle, 0.0f);
    EXPECT_EQ(in.brake, 1.0f);
    EXPECT_EQ(in.handbrake, 0.0f);
    // A key tap steers only a little: the lock comes over a fraction of a second.
    Input::Reset();
    // Nothing above has steered, so this single read starts from centre. At under 0.2 a step, full
    // lock takes more than five steps of 0.02 s.
    Input::SetKey(KeyCode::RightArrow, true);
    Input::BeginFrame();
    float tap = driver->Read(0.02f).steer;
    EXPECT_GT(tap, 0.0f);
    EXPECT_LT(tap, 0.2f);
}

TEST_F(ControlsTest, HeldKeysDriveTheCarThroughItsController) {
    world.Ground();
    auto* car = driver->gameObject()->GetComponent<VehicleController>();
    // Hold is not used here: the engine runs the frames, so the hook must call BeginFrame for the
    // held key to count.
    world.engine->inputHook = [] { Input::BeginFrame(); };
    Input::SetKey(KeyCode::UpArrow, true);
    world.Seconds(3);
    EXPECT_GT(car->speed(), 30.0f);
    EXPECT_EQ(car->appliedInput().throttle, 1.0f);
}

TEST(VehicleCameraTest, ViewsFollowTheCarAndCinematicNeedsToBeEnabled) {
    World world(0.02);
    world.Ground();
    VehicleController* car = world.Car(Vec3(0), [](int) { return Throttle(0.5f); });
    // The rig is never handed the car; this registration is what links the two.
    VehicleSceneManager::RegisterPlayerVehicle(car);
    auto* rig = GameObject::Create("VehicleCamera")->AddComponent<VehicleCamera>();
    Camera* view = rig->viewCamera();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject()->transform().parent(), &rig->transform());
    // Set away from the rig's hands before any view change, so the last check can tell that
    // switching views left it off.
    view->useOcclusionCulling = false;
    world.Seconds(3);
    // Chase: behind and above the car, looking at it.
    Vec3 toCar = car->transform().position() - rig->transform().position();
    // Height is dropped because the camera sits above the car; 0.95 allows about 18 degrees off
    // straight behind.
    EXPECT_GT(glm::dot(glm::normalize(Vec3(toCar.x, 0, toCar.z)), car->transform().forward()), 0.95f);
    EXPECT_GT(rig->transform().position().y, car->transform().position().y + 1.0f);
    EXPECT_GT(glm::dot(rig->transform().forward(), glm::normalize(toCar)), 0.95f);

    rig->ChangeCamera();
    EXPECT_EQ(rig->mode(), VehicleCamera::Mode::Hood);
    rig->useCinematicCamera = false;
    rig->SetMode(VehicleCamera::Mode::Cinematic);
    EXPECT_EQ(rig->mode(), VehicleCamera::Mode::Hood);
    rig->useCinematicCamera = true;
    rig->SetMode(VehicleCamera::Mode::Cinematic);
    EXPECT_EQ(rig->mode(), VehicleCamera::Mode::Cinematic);
    world.Steps(2);
    // Offsets from the car take its own travel out, leaving the camera's motion around it.
    Vec3 a = rig->transform().position() - car->transform().position();
    world.Seconds(2);
    Vec3 b = rig->transform().position() - car->transform().position();
    EXPECT_NEAR(glm::length(Vec3(a.x, 0, a.z)), rig->cinematicRadius,
                0.5f);  // it orbits the drawn (interpolated) pose
    // The angle is in radians: at least about 29 degrees of orbit in two seconds.
    EXPECT_GT(std::acos(glm::dot(glm::normalize(Vec3(a.x, 0, a.z)), glm::normalize(Vec3(b.x, 0, b.z)))),
              0.5f);  // orbits
    // Goes back to Hood, the view in use before the cinematic one, and not to the chase view it
    // began with.
    rig->ReturnToDrivingView();
    EXPECT_EQ(rig->mode(), VehicleCamera::Mode::Hood);
    EXPECT_FALSE(view->useOcclusionCulling);
}

TEST(VehicleWheelTest, RadiusWrittenByTheGameTakesEffect) {
    // Bigger wheels on the same suspension lift the car by the difference.
    float heights[2];
    for (int i = 0; i < 2; ++i) {
        World world(0.02);
        world.Ground();
        VehicleController* car = world.Car(Vec3(0));
        // Written after the car is built but before its first step; 0.44 - 0.34 gives the 0.10 of
        // lift expected below.
        for (VehicleWheel* w : car->AllWheels()) w->radius = i == 0 ? 0.34f : 0.44f;
        world.Seconds(2);
        heights[i] = car->transform().position().y;
    }
    EXPECT_NEAR(heights[1] - heights[0], 0.10f, 0.01f);
}

}  // namespace

namespace {
TEST_F(ControlsTest, PanelButtonsHoldTheirControlUntilReleasedOrHidden) {
    GameObject* panel = GameObject::Create("MobileControls");
    GameObject* gas = GameObject::Create("Gas", panel);
    auto* gasButton = gas->AddComponent<Button>();
    gas->AddComponent<TouchControlButton>()->button = TouchButton::Gas;
    GameObject* wheel = GameObject::Create("Wheel", panel);
    auto* wheelButton = wheel->AddComponent<Button>();
    wheel->AddComponent<TouchSteeringWheel>()->dragRange = 100;
    VehicleSettings::SetMobileControlMode(MobileControlMode::SteeringWheel);

    gasButton->pressed = true;
    // The button's state reaches TouchControls during a step, so each press or release needs one
    // before it is checked.
    world.Steps(1);
    EXPECT_TRUE(TouchControls::IsPressed(TouchButton::Gas));
    EXPECT_EQ(Hold().throttle, 1.0f);
    gasButton->pressed = false;
    world.Steps(1);
    EXPECT_FALSE(TouchControls::IsPressed(TouchButton::Gas));

    // Drag the wheel half its range to the left.
    wheelButton->pointerPosition = Vec2(500, 100);
    wheelButton->pressed = true;
    // This step takes 500 as the start of the drag. The next sees 450, and -50 over a dragRange of
    // 100 gives -0.5.
    world.Steps(1);
    wheelButton->pointerPosition = Vec2(450, 100);
    Input::SetMousePosition(Vec2(900, 100));  // the pointer elsewhere: the wheel reads its own finger
    world.Steps(1);
    EXPECT_NEAR(TouchControls::wheelSteer(), -0.5f, 1e-4f);
    EXPECT_NEAR(Hold().steer, -0.5f, 1e-4f);

    // Hiding the panel mid-press lets go of everything.
    gasButton->pressed = true;
    world.Steps(1);
    // No step follows, so hiding must itself release the gas and centre the wheel, though both
    // buttons still read as pressed.
    panel->SetActive(false);
    EXPECT_FALSE(TouchControls::IsPressed(TouchButton::Gas));
    EXPECT_EQ(TouchControls::wheelSteer(), 0.0f);
}
}  // namespace
