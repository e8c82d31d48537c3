/*
 * Steps the orbiting garage camera through physics time and checks its zoom blend, turning,
 * limits, moves and missing-camera case by reading its public fields. Each test builds its own
 * engine, so the objects of one test are not shared with the next. Most go through CameraRig,
 * which sets up camera and target, and feed it input that is set before a step and read during it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "garage/UltimateGarageCam.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"

using namespace platform;

namespace {
// A bare engine stepped one physics step per frame, with the garage camera orbiting a target at the origin.
struct CameraRig {
    // The lambda is called on the spot so the engine has its config at construction. The fixed
    // step of 0.02 equals the frame time that Steps passes, which gives one physics step per
    // frame.
    Engine engine{[] {
        EngineConfig c;
        c.fixedDeltaTime = 0.02;
        return c;
    }()};
    UltimateGarageCam* cam = nullptr;
    Camera* view = nullptr;
    GameObject* target = nullptr;

    CameraRig() {
        Input::Reset();
        // The hook only begins a new input frame, so keys and axes come from what the tests set.
        engine.inputHook = [] { Input::BeginFrame(); };
        target = GameObject::Create("Target");
        GameObject* go = GameObject::Create("GarageCam");
        // This start lies about 7.28 from the target (the root of 4 + 49), inside the 5 to 10
        // range that the distance test checks.
        go->transform().SetPosition(Vec3(0, 2, -7));
        go->transform().LookAt(Vec3(0));
        // The Camera goes on first so that it is there whenever the garage camera looks for it;
        // without one that component logs an error, as the last test shows.
        view = go->AddComponent<Camera>();
        cam = go->AddComponent<UltimateGarageCam>();
        cam->MainTarget = target;
        cam->DefaultPosition = GameObject::Create("Default");
    }
    ~CameraRig() { Input::Reset(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02);
    }
    // Presses the pointer, drags by (dx, dy) per step (axes read -1..1) and releases.
    void Drag(float dx, float dy, int steps = 1) {
        // The press gets a step of its own with the axes still at rest, and the axes return to 0
        // before the release. A drag therefore takes steps + 2 steps: 400 become 402.
        Input::SetKey(KeyCode::Mouse0, true);
        Steps(1);
        Input::SetAxis("Mouse X", dx);
        Input::SetAxis("Mouse Y", dy);
        Steps(steps);
        Input::SetAxis("Mouse X", 0);
        Input::SetAxis("Mouse Y", 0);
        Input::SetKey(KeyCode::Mouse0, false);
        Steps(1);
    }
    float Yaw() const { return cam->rotationYAxis; }
};
}  // namespace

TEST(GarageCamera, FieldOfViewBlendsOneDegreeAStepAndEndsOnTheTarget) {
    CameraRig rig;
    struct Case {
        float from, to;
        int steps;
    };
    // At one degree a step, 20 to 40 takes 20 steps and 30 down to 23 takes 7, so both directions
    // are covered. Each case sets its own starting angle.
    for (const Case& c : {Case{20, 40, 20}, Case{30, 23, 7}, Case{23, 25, 2}}) {
        SCOPED_TRACE(c.to);
        rig.view->fieldOfView = c.from;
        rig.cam->ApplyFOVSettings(c.to);
        int steps = 0;
        // The cap of 100 turns a blend that never finishes into a failed count instead of a hang.
        while (rig.cam->canStartFOV && steps < 100) {
            rig.Steps(1);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_FLOAT_EQ(rig.view->fieldOfView, c.to);
    }
}

TEST(GarageCamera, TurnsByItselfAndTheDragDecidesTheDirection) {
    CameraRig rig;
    rig.Steps(2);
    float before = rig.Yaw();
    rig.Steps(10);
    EXPECT_GT(rig.Yaw(), before) << "clockwise by default";

    rig.Drag(-1, 0);
    EXPECT_FALSE(rig.cam->ClockwiseRotation);
    rig.Steps(30);  // the drag's push has died away
    before = rig.Yaw();
    rig.Steps(10);
    EXPECT_LT(rig.Yaw(), before) << "the automatic turn follows the last drag";

    rig.Drag(1, 0);
    EXPECT_TRUE(rig.cam->ClockwiseRotation);
}

TEST(GarageCamera, PitchAndDistanceStayWithinTheirLimits) {
    CameraRig rig;
    rig.Steps(1);
    // Both start at the far ends, so the first pitch read replaces them.
    float lowest = 90, highest = -90;
    // Dragging one way, back and again reaches both limits, whichever sign raises the pitch.
    for (float dy : {1.0f, -1.0f, 1.0f}) {
        rig.Drag(0, dy, 400);
        rig.Steps(5);
        lowest = std::min(lowest, rig.cam->rotationXAxis);
        highest = std::max(highest, rig.cam->rotationXAxis);
        EXPECT_GE(rig.cam->rotationXAxis, rig.cam->yMinLimit) << dy;
        EXPECT_LE(rig.cam->rotationXAxis, rig.cam->yMaxLimit) << dy;
    }
    EXPECT_FLOAT_EQ(lowest, rig.cam->yMinLimit) << "a long drag reaches the limit";
    EXPECT_FLOAT_EQ(highest, rig.cam->yMaxLimit);
    for (float scroll : {1.0f, -1.0f, 0.3f}) {
        Input::SetAxis("Mouse ScrollWheel", scroll);
        rig.Steps(3);
        EXPECT_GE(rig.cam->distance, 5.0f) << scroll;
        EXPECT_LE(rig.cam->distance, 10.0f) << scroll;
        // Checks the real position as well as the field: the target sits at the origin, so the
        // camera's length from there must equal distance.
        EXPECT_NEAR(math::Distance(rig.cam->transform().position(), Vec3(0)), rig.cam->distance, 1e-3f);
    }
    Input::SetAxis("Mouse ScrollWheel", 0);
}

TEST(GarageCamera, AMoveSuspendsTheOrbitAndOnlyTheWayHomeGivesItBack) {
    CameraRig rig;
    rig.Steps(5);
    GameObject* spot = GameObject::Create("Spot");
    // The offset is about 3.04 long (the root of 9.25), so the move takes real time.
    spot->transform().SetPosition(rig.cam->transform().position() + Vec3(3, 0.5f, 0));
    rig.cam->CameraLerp(spot);
    EXPECT_FALSE(rig.cam->isAuomated);
    EXPECT_FALSE(rig.cam->CanScroll);
    // Read right after CameraLerp, while TotalDistance still describes the way out.
    const float seconds = rig.cam->TotalDistance / rig.cam->lerpSpeed;
    int steps = 0;
    while (rig.cam->StartLerp && steps < 1000) {
        rig.Steps(1);
        ++steps;
    }
    // The extra 0.05 s allows for two and a half steps of rounding.
    EXPECT_LE(steps * 0.02f, seconds + 0.05f) << "arrives by TotalDistance / lerpSpeed";
    EXPECT_LT(math::Distance(rig.cam->transform().position(), spot->transform().position()), 0.01f);
    EXPECT_FALSE(rig.cam->CanScroll) << "a move elsewhere leaves the orbit off";

    rig.cam->InitialPosition();
    EXPECT_TRUE(rig.cam->isInitialPosition);
    // The cast drops any part step; the 5 added steps make up for it.
    rig.Steps(static_cast<int>(seconds / 0.02f) + 5);
    EXPECT_FALSE(rig.cam->StartLerp);
    EXPECT_TRUE(rig.cam->CanScroll);
    EXPECT_TRUE(rig.cam->isAuomated);
}

TEST(GarageCamera, AMoveOfNoLengthEndsAtOnceAndAMissingDestinationIsRefused) {
    CameraRig rig;
    rig.Steps(3);
    LogCapture log;
    rig.cam->CameraLerp(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Please assign the transform in the function parameter"));
    EXPECT_FALSE(rig.cam->StartLerp);
    EXPECT_TRUE(rig.cam->CanScroll);

    GameObject* here = GameObject::Create("Here");
    // With start and end equal the length is 0, and a share of the way worked out by dividing by
    // it would be 0/0. That is why the position is checked for NaN below.
    here->transform().SetPosition(rig.cam->transform().position());
    rig.cam->CameraLerp(here);
    EXPECT_FLOAT_EQ(rig.cam->TotalDistance, 0);
    rig.Steps(1);
    EXPECT_FALSE(rig.cam->StartLerp);
    const Vec3 p = rig.cam->transform().position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

TEST(GarageCamera, WithoutACameraItLogsAndStillRuns) {
    Engine engine;
    // Capturing starts before the component is added, so the error is caught whether it is logged
    // on adding or on the first step.
    LogCapture log;
    GameObject* target = GameObject::Create("Target");
    GameObject* go = GameObject::Create("NotACamera");
    go->transform().SetPosition(Vec3(0, 1, -6));
    auto* cam = go->AddComponent<UltimateGarageCam>();
    cam->MainTarget = target;
    engine.Step(0.02);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Ultimate Garage Camera should only be added to a camera"));
    EXPECT_EQ(UltimateGarageCam::instance, cam);
    EXPECT_NEAR(math::Distance(go->transform().position(), Vec3(0)), cam->distance, 1e-3f);
}
