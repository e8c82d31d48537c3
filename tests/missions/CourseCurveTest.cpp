#include "StuntsFixture.h"
#include "platform/Input.h"

using namespace platform;

namespace {

// The first courses ask for steering and braking from the start: a player holding the accelerator and
// nothing else leaves the road (or lands badly) before the finish.
TEST_F(StuntsTest, TheFirstCoursesAreNotFinishedOnTheAcceleratorAlone) {
    struct Case {
        bool mega;
        int level;
    } cases[] = {{false, 0}, {false, 1}, {true, 0}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mega ? "mega-ramp " : "stunt ") + std::to_string(c.level));
        ASSERT_TRUE(StartLevel(c.mega, c.level));
        const Vec3 start = car()->transform().position();
        // The accelerator also starts the engine.
        Input::SetKey(KeyCode::UpArrow, true);
        auto complete = [] { return mm()->MissionCompleteScreen->activeSelf(); };
        host->RunUntil([&] { return mm()->isMissionFailed || complete(); }, 90);
        Input::SetKey(KeyCode::UpArrow, false);
        EXPECT_GT(math::Distance(start, car()->transform().position()), 40.0f) << "the car never got going";
        EXPECT_FALSE(complete());
        EXPECT_TRUE(mm()->isMissionFailed);
    }
}

}  // namespace
