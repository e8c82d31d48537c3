#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"
#include "render/DriveInput.h"
#include "render/ImpactRumble.h"
#include "render/KeyBindings.h"

using namespace platform;
using namespace render;

namespace {

struct InputTest : ::testing::Test {
    void SetUp() override {
        Input::Reset();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        Input::Reset();
        PlayerPrefs::DeleteAll();
    }
    // One frame as the engine sees it: the mapper writes, the frame begins.
    void Frame(DriveInput& d) {
        d.Apply();
        Input::BeginFrame();
    }
};

TEST_F(InputTest, BindingsSurviveInTheProfileAndAKeyDrivesOneActionOnly) {
    KeyBindings b;
    b.Bind(DriveAction::Accelerate, {KeyCode::I});
    b.Bind(DriveAction::Handbrake, {KeyCode::S, KeyCode::Space});  // S leaves Brake
    EXPECT_EQ(b.Keys(DriveAction::Brake), std::vector<KeyCode>{KeyCode::DownArrow});
    b.Save();
    EXPECT_EQ(PlayerPrefs::GetString("KeyBinding_Handbrake"), "S,Space");

    KeyBindings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.Keys(DriveAction::Accelerate), std::vector<KeyCode>{KeyCode::I});
    EXPECT_EQ(loaded.Keys(DriveAction::Handbrake), (std::vector<KeyCode>{KeyCode::S, KeyCode::Space}));
    EXPECT_EQ(loaded.Keys(DriveAction::Brake), std::vector<KeyCode>{KeyCode::DownArrow});
    DriveAction a;
    ASSERT_TRUE(loaded.ActionFor(KeyCode::S, a));
    EXPECT_EQ(a, DriveAction::Handbrake);
    EXPECT_FALSE(loaded.ActionFor(KeyCode::W, a));
}

// The window back end keeps its own copy of the family prefix the profile's key table lists.
TEST(KeyBindingKeys, PrefixMatchesTheProfileKeyTable) {
    EXPECT_STREQ(KeyBindings::kProfilePrefix, ProfileKeys::KeyBinding_);
}

TEST_F(InputTest, UnusableStoredBindingsFallBackToTheDefaults) {
    PlayerPrefs::SetString("KeyBinding_Accelerate", "Nonsense,,");
    PlayerPrefs::SetString("KeyBinding_Boost", "Q,Bogus");
    KeyBindings b;
    b.Load();
    EXPECT_EQ(b.Keys(DriveAction::Accelerate), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::W}));
    EXPECT_EQ(b.Keys(DriveAction::Boost), std::vector<KeyCode>{KeyCode::Q});
    b.Bind(DriveAction::Back, {});  // an action is never left without a key by an empty request
    EXPECT_EQ(b.Keys(DriveAction::Back), std::vector<KeyCode>{KeyCode::Escape});
}

TEST_F(InputTest, BoundKeysDriveTheGamesKeysAndAxes) {
    KeyBindings b;
    DriveInput d(b);
    d.Key(KeyCode::W, true);
    d.Key(KeyCode::A, true);
    d.Key(KeyCode::LeftShift, true);
    Frame(d);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    // Two keys on one action: releasing one keeps the action held.
    d.Key(KeyCode::UpArrow, true);
    d.Key(KeyCode::W, false);
    Frame(d);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    d.Key(KeyCode::UpArrow, false);
    d.Key(KeyCode::D, true);  // left and right together cancel
    Frame(d);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
}

TEST_F(InputTest, RemappedKeysNoLongerDriveTheirOldActions) {
    KeyBindings b;
    b.Bind(DriveAction::Accelerate, {KeyCode::I});
    b.Bind(DriveAction::Handbrake, {KeyCode::UpArrow});
    DriveInput d(b);
    d.Key(KeyCode::W, true);  // unbound now: reported as itself, but drives nothing
    Frame(d);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    d.Key(KeyCode::UpArrow, true);  // the up arrow is the handbrake now
    Frame(d);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    d.Key(KeyCode::I, true);
    Frame(d);
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(InputTest, GamepadAddsToTheAxesAndFocusLossReleasesEverything) {
    KeyBindings b;
    DriveInput d(b);
    PadState pad;
    pad.steer = 0.4f;
    pad.throttle = 0.7f;
    pad.back = true;
    d.Pad(pad);
    Frame(d);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.4f, 1e-6f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.7f, 1e-6f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    d.Key(KeyCode::D, true);  // keyboard and stick together saturate
    Frame(d);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    d.ReleaseAll();
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // A key-up that arrives after the release does not drive the count below zero.
    d.Key(KeyCode::D, false);
    d.Key(KeyCode::D, true);
    Frame(d);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

// Drives a point along x with a speed profile, at uneven frame lengths, and returns the strongest rumble.
float Drive(ImpactRumble& r, const std::function<float(double)>& speedAt, double seconds) {
    float strongest = 0, x = 0;
    double t = 0;
    int frame = 0;
    while (t < seconds) {
        double dt = (frame++ % 3 == 0) ? 0.025 : 0.012;  // jittery frames
        // Physics moves in whole 0.02 s steps: the drawn position jumps unevenly.
        double stepsBefore = std::floor(t / 0.02), stepsAfter = std::floor((t + dt) / 0.02);
        for (double s = stepsBefore; s < stepsAfter; ++s) x += speedAt(s * 0.02) * 0.02f;
        t += dt;
        strongest = std::max(strongest, r.Update({x, 0, 0}, dt));
    }
    return strongest;
}

TEST(ImpactRumbleTest, RumblesOnAHitButNotOnCruisingBrakingOrATeleport) {
    struct Case {
        const char* what;
        std::function<float(double)> speed;
        bool rumbles;
    } cases[] = {
        {"cruising at 40 m/s", [](double) { return 40.0f; }, false},
        {"hard braking 40 to 0 at 1 g", [](double t) { return float(std::max(0.0, 40 - 10 * t)); }, false},
        {"full throttle 0 to 30 in 4 s", [](double t) { return float(std::min(30.0, 7.5 * t)); }, false},
        {"wall at 30 m/s", [](double t) { return t < 1.5 ? 30.0f : 0.0f; }, true},
    };
    for (const Case& c : cases) {
        ImpactRumble r;
        EXPECT_EQ(Drive(r, c.speed, 3.0) > 0, c.rumbles) << c.what;
    }
    ImpactRumble r;
    r.Update({0, 0, 0}, 0.1);
    r.Update({0, 0, 0}, 0.1);
    r.Update({0, 0, 0}, 0.1);
    EXPECT_EQ(r.Update({500, 0, 0}, 0.2), 0.0f);  // respawned far away
    EXPECT_EQ(r.Update({500, 0, 0}, 0.2), 0.0f);  // and standing still there afterwards
}

}  // namespace
