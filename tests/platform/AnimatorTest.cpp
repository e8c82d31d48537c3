/*
 * Steps an Engine by hand at 60 frames a second and checks which states Animator components enter
 * and which clip events reach their handlers. Handlers append their names to the fixture's shared
 * call list, so comparing that list checks both order and count. Each test adds states first, then
 * transitions and handlers, and only then runs frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GlobalSettings.h"
#include "platform/Log.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct AnimatorTest : ::testing::Test {
    std::vector<std::string> calls;  // first: handlers may still run while the engine tears down
    Engine engine;
    AnimatorTest() { ResetGlobalSettings(); }
    void Seconds(double s) {
        // Rounds to the nearest whole frame, because a quotient just under a whole number would
        // lose a frame if truncated. Seconds(0.45) gives 27 steps.
        for (int i = 0, n = int(std::lround(s / kFrame)); i < n; ++i) engine.Step(kFrame);
    }
    void Bind(Animator* a, const std::string& fn) {
        // The name is captured by value, as the handler runs long after this call has returned.
        a->BindEvent(fn, [this, fn] { calls.push_back(fn); });
    }
};

TEST_F(AnimatorTest, KeyFrameEventsFireInOrderOnceAndReplayWhenShownAgain) {
    // The failed-pass read-out: speed, then the required speed, then it resets and hides itself.
    GameObject* anim = GameObject::Create("SpeedCamFailedAnim");
    auto* a = anim->AddComponent<Animator>();
    // The events are listed out of time order on purpose, and the one at 2.0 s sits exactly on the
    // clip's end. They are still expected by time: 0.5, 1.0, 2.0.
    a->AddState("FailedPass",
                {"FailedPass",
                 2.0f,
                 false,
                 {{2.0f, "ResetAnim"}, {0.5f, "EnableCurrentSpeed"}, {1.0f, "EnableRequiredSpeed"}}});
    Bind(a, "EnableCurrentSpeed");
    Bind(a, "EnableRequiredSpeed");
    a->BindEvent("ResetAnim", [&] {
        calls.push_back("ResetAnim");
        anim->SetActive(false);
    });

    Seconds(0.45);
    EXPECT_TRUE(calls.empty());
    // 27 + 6 = 33 frames bring the clip to 0.55 s, past the first event only.
    Seconds(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"EnableCurrentSpeed"}));
    Seconds(2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"EnableCurrentSpeed", "EnableRequiredSpeed", "ResetAnim"}));
    EXPECT_FALSE(anim->activeSelf());
    Seconds(1.0);
    EXPECT_EQ(calls.size(), 3u);  // a finished clip holds its last frame without firing again

    calls.clear();
    anim->SetActive(true);  // the next failed pass shows it again
    EXPECT_EQ(a->currentState(), "FailedPass");
    EXPECT_FLOAT_EQ(a->stateTime(), 0.0f);
    Seconds(2.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"EnableCurrentSpeed", "EnableRequiredSpeed", "ResetAnim"}));
}

TEST_F(AnimatorTest, LoopingClipsFireEachCycleHoweverLargeTheStep) {
    // At speed 30 a frame covers 30/60 = 0.5 s of animation, so one step passes five whole cycles
    // of the 0.1 s clip and must fire ten events in order.
    for (float speed : {1.0f, 3.0f, 30.0f}) {
        SCOPED_TRACE(speed);
        calls.clear();
        GameObject* go = GameObject::Create("blinker");
        auto* a = go->AddComponent<Animator>();
        a->AddState("Blink", {"Blink", 0.1f, true, {{0.02f, "On"}, {0.07f, "Off"}}});
        Bind(a, "On");
        Bind(a, "Off");
        a->speed = speed;
        Seconds(1.0 / speed);  // one second of animation: ten cycles
        ASSERT_EQ(calls.size(), 20u);
        for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], i % 2 == 0 ? "On" : "Off") << i;
        // Destruction waits for the end of a frame, so a step follows to remove this blinker
        // before the next speed is tried.
        GameObject::Destroy(go);
        engine.Step(kFrame);
    }
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreUsedOnce) {
    GameObject* girl = GameObject::Create("Taxi_Girl");
    auto* a = girl->AddComponent<Animator>();
    // Nothing calls Play in this test, so the state added first is the one the animator starts in.
    a->AddState("Idle", {"Idle", 1.0f, true, {}});
    a->AddState("Walk", {"Walk", 0.8f, true, {}});
    a->AddState("Wave", {"Wave", 0.5f, false, {{0.25f, "Hello"}}});
    a->AddState("Run", {"Run", 0.6f, true, {}});
    a->AddTransition("Idle", "Walk", {{"CanWalk", Animator::Condition::If}});
    a->AddTransition("Walk", "Idle", {{"CanWalk", Animator::Condition::IfNot}});
    a->AddTransition("Walk", "Run", {{"Speed", Animator::Condition::Greater, 3.0f}});
    a->AddTransition("", "Wave", {{"Greet", Animator::Condition::Trigger}});
    a->AddTransition("Wave", "Idle", {}, /*exitTime=*/true);
    Bind(a, "Hello");

    Seconds(0.5);
    EXPECT_EQ(a->currentState(), "Idle");
    a->SetBool("CanWalk", true);
    engine.Step(kFrame);
    EXPECT_EQ(a->currentState(), "Walk");
    a->SetFloat("Speed", 3.0f);
    Seconds(0.2);
    EXPECT_EQ(a->currentState(), "Walk");  // not above the threshold yet
    a->SetFloat("Speed", 3.5f);
    engine.Step(kFrame);
    EXPECT_EQ(a->currentState(), "Run");

    a->SetFloat("Speed", 0.0f);
    // None of the transitions names Run as its source, yet the Greet trigger must still take the
    // animator from Run to Wave.
    a->SetTrigger("Greet");
    engine.Step(kFrame);
    EXPECT_EQ(a->currentState(), "Wave");
    int frames = 0;
    // The limit of 60 frames makes a Wave that never ends fail the count below instead of hanging
    // the test. Counting starts after the frame that entered Wave: 30 frames of 1/60 s make its
    // 0.5 s.
    while (a->currentState() == "Wave" && frames < 60) {
        engine.Step(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 30);                 // left when the half-second clip ended
    EXPECT_EQ(a->currentState(), "Idle");  // without the trigger sending it back
    EXPECT_EQ(calls, (std::vector<std::string>{"Hello"}));
    engine.Step(kFrame);
    EXPECT_EQ(a->currentState(), "Walk");  // CanWalk still holds; one transition a frame
    EXPECT_TRUE(a->GetBool("CanWalk"));
    a->SetInteger("Gear", 4);
    EXPECT_EQ(a->GetInteger("Gear"), 4);
    EXPECT_FALSE(a->GetBool("Unset"));
}

TEST_F(AnimatorTest, PlayJumpsAndAnEventThatChangesStateEndsTheOldStatesEvents) {
    GameObject* go = GameObject::Create("door");
    auto* a = go->AddComponent<Animator>();
    a->AddState("Closed", {"Closed", 1.0f, false, {}});
    a->AddState("Open", {"Open", 1.0f, false, {{0.2f, "Swing"}, {0.3f, "Late"}}});
    a->AddState("Shut", {"Shut", 1.0f, false, {{0.0f, "Slam"}}});
    a->BindEvent("Swing", [&] {
        calls.push_back("Swing");
        a->Play("Shut");
    });
    Bind(a, "Late");
    Bind(a, "Slam");
    a->speed = 30;  // one frame passes both of Open's events
    a->Play("Open");
    // This frame covers 0.5 s, so Swing at 0.2 and Late at 0.3 are both due. Swing's handler plays
    // Shut, which must drop Late. Slam, at time 0 of Shut, waits for the next step.
    engine.Step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"Swing"}));
    EXPECT_EQ(a->currentState(), "Shut");
    engine.Step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"Swing", "Slam"}));  // an event at the very start fires

    a->speed = 1;
    // The clip lasts 1.0 s, so half of it and 0.5 s are the same number here.
    a->Play("Open", 0.5f);
    EXPECT_FLOAT_EQ(a->stateTime(), 0.5f);
    LogCapture log;
    a->Play("Missing");
    EXPECT_EQ(a->currentState(), "Open");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state 'Missing'"));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesUnlessIgnoredAndUnboundEventsWarnOnce) {
    LogCapture log;
    GameObject* a1 = GameObject::Create("scaled");
    GameObject* a2 = GameObject::Create("unscaled");
    auto* scaled = a1->AddComponent<Animator>();
    auto* unscaled = a2->AddComponent<Animator>();
    // No handler is bound for this event in either animator, so passing it can only produce the
    // warning.
    for (Animator* a : {scaled, unscaled}) a->AddState("Pulse", {"Pulse", 0.2f, true, {{0.1f, "Nobody"}}});
    unscaled->ignoreTimeScale = true;
    engine.SetTimeScale(0);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(scaled->stateTime(), 0.0f);
    // One unscaled second over a 0.2 s clip is 5 cycles, and normalizedTime keeps counting past 1.
    // The event was therefore passed five times, for a single warning.
    EXPECT_NEAR(unscaled->normalizedTime(), 5.0f, 1e-3);
    EXPECT_EQ(log.Count("animation event 'Nobody' has no handler"), 1);
}

}  // namespace
