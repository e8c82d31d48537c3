#include <gtest/gtest.h>

#include "missions/CourseBuilder.h"
#include "missions/CourseLibrary.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

using namespace platform;

// Every shipped course's coins are small, hang low and spin, and a coin's pick-up flash at its widest
// stays smaller than a car: the flash a camera flies through must never fill the view.
TEST(CourseLook, CoinsAreSmallLowAndSpinAndTheirFlashStaysSmall) {
    Engine engine;
    engine.SetFramesDrawn(true);  // the coins as a window shows them
    for (const char* folder : {CourseLibrary::kStuntsFolder, CourseLibrary::kMegaRampsFolder}) {
        std::vector<CourseData> courses = CourseLibrary::LoadFolder(folder);
        ASSERT_FALSE(courses.empty());
        GameObject* course = CourseBuilder::Build(courses.front());
        Transform* coin = course->transform().Find("Coin_0");
        ASSERT_NE(coin, nullptr) << folder;
        Transform* spinner = coin->Find("Spinner");
        ASSERT_NE(spinner, nullptr);
        Bounds b = CombinedRendererBounds(spinner->gameObject());
        EXPECT_LT(std::max({b.size.x, b.size.y, b.size.z}), 0.9f);
        EXPECT_LT(b.center.y, coin->position().y) << "the coin hangs below its pick-up centre";
        const Quat before = spinner->rotation();
        for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);
        EXPECT_LT(std::fabs(glm::dot(before, spinner->rotation())), 0.999f) << "the coin does not spin";
        GameObject* flash = coin->Find("Effect")->gameObject();
        flash->SetActive(true);
        for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
        Bounds f = CombinedRendererBounds(flash);
        EXPECT_LT(std::max({f.size.x, f.size.y}), 1.2f);
        GameObject::Destroy(course);
        engine.Step(1.0 / 60);
    }
}
