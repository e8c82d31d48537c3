#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "WindowTest.h"
#include "missions/CourseDriver.h"
#include "missions/CourseLibrary.h"
#include "missions/ParkourMission.h"
#include "missions/StuntsMissionManager.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/vehicle/PlayerDriver.h"
#include "profile/LevelKeys.h"
#include "render/ImageCheck.h"
#include "render/Window.h"
#include "scenes/GameScenes.h"
#include "sdk/ads/HouseAds.h"
#include "support/GameHost.h"
#include "support/SdlEvents.h"
#include "support/ServiceSdks.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// The whole way from the main menu to a course's complete screen with nothing but SDL key events into
// the window: the arrows move the focus ring over the menu's buttons, Enter presses, Esc closes the
// adverts the menu shows on the way, and the arrows drive the car. A key driver turns the course
// driver's wishes into arrow presses, the way a player's fingers would.
struct KeyboardPlay : testing_support::WindowTest {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartAtMenu());
        // A returning player: the first-run panels are behind them.
        for (const char* key : {"policy", "StartPanel", "DemoInfo"}) PlayerPrefs::SetInt(key, 1);
        PlayerPrefs::SetString("name", "Robin");
        PlayerPrefs::SetString("age", "27");
        host->engine().LoadScene(scenes::kMainMenu);
        host->StepFrames(3);
        OpenWindow(30, ForPlay());
    }
    void Tap(SDL_Keycode key) { Press(key, 2); }
    // An advert the menu puts up on the way is waited out and closed with Esc once it offers to close.
    void CloseAdverts() {
        for (int i = 0; i < 900; ++i) {
            const auto state = sdk::ads::HouseAds::State();
            if (state.fullScreen && state.fullScreen->closeEnabled)
                Tap(SDLK_ESCAPE);
            else if (!state.fullScreen && !host->IsActive("AdLoadingBG"))
                return;
            Frames(1);
        }
        FAIL() << "an advert stayed up";
    }
    Vec2 Centre(GameObject* g) {
        Vec2 a, b;
        return g && window->DrawnRect(g, a, b) ? (a + b) * 0.5f : Vec2(-1);
    }
    // Walks the focus ring to the named button with the arrow keys, then presses Enter.
    void Choose(const std::string& name) {
        CloseAdverts();
        GameObject* target = host->Find(name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_GE(Centre(target).x, 0) << name << " is not on screen";
        Tap(SDLK_DOWN);  // the first arrow shows the ring
        for (int i = 0; i < 24 && EventSystem::currentSelectedGameObject() != target; ++i) {
            const Vec2 from = Centre(EventSystem::currentSelectedGameObject());
            const Vec2 d = Centre(target) - from;  // window pixels, y down
            if (from.x < 0 || std::fabs(d.x) > std::fabs(d.y))
                Tap(d.x > 0 ? SDLK_RIGHT : SDLK_LEFT);
            else
                Tap(d.y > 0 ? SDLK_DOWN : SDLK_UP);
        }
        ASSERT_EQ(EventSystem::currentSelectedGameObject(), target) << "the ring never reached " << name;
        Tap(SDLK_RETURN);
    }
    void Hold(SDL_Keycode key, bool& held, bool want) {
        if (held != want) sdl_events::Key(key, want);
        held = want;
    }
};

TEST_F(KeyboardPlay, FromTheMenuToACoursesCompleteScreenWithKeysOnly) {
    // The first arrow puts a yellow ring round a button of the menu.
    CloseAdverts();
    Tap(SDLK_DOWN);
    testing_support::TempDir shots;
    const std::string shot = shots.str() + "/ring.png";
    ASSERT_TRUE(window->Frame(1.0 / 60, nullptr, shot));
    GameObject* ringed = EventSystem::currentSelectedGameObject();
    ASSERT_NE(ringed, nullptr);
    Vec2 a, b;
    ASSERT_TRUE(window->DrawnRect(ringed, a, b));
    render::RgbaImage img;
    ASSERT_TRUE(render::ReadPng(shot, img));
    auto yellow = [&](int x, int y) {
        const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
        return p[0] > 230 && p[1] > 190 && p[1] < 240 && p[2] < 90;
    };
    const int midY = int((a.y + b.y) / 2), midX = int((a.x + b.x) / 2);
    EXPECT_TRUE(yellow(int(a.x) - 2, midY) && yellow(int(b.x) + 1, midY) && yellow(midX, int(a.y) - 2))
        << "the ring outlines " << ringed->name;

    Choose("Play_Btn");
    ASSERT_TRUE(host->IsActive("EventsSelectionCanvas"));
    Choose("StuntsMode_Btn");
    ASSERT_TRUE(host->IsActive("StuntsEventsPanel"));
    Choose("StuntLevelBtn_0");
    for (int i = 0;
         i < 1200 && !(StuntsMissionManager::instance && StuntsMissionManager::instance->currentPlayer); ++i)
        Frames(1);
    ASSERT_EQ(host->scene(), scenes::kStunts);
    StuntsMissionManager& mm = *StuntsMissionManager::instance;
    GameObject* car = mm.currentPlayer.get();
    ASSERT_TRUE(host->IsActive("EngineStart_Btn"));
    Tap(SDLK_UP);  // the accelerator starts the engine
    EXPECT_FALSE(host->IsActive("EngineStart_Btn"));

    // The course driver says where to go; only the arrow keys reach the car.
    CourseData course;
    std::string error;
    ASSERT_TRUE(CourseLibrary::LoadCourse(CourseLibrary::kStuntsFolder, 0, course, error)) << error;
    auto* coach = car->AddComponent<CourseDriver>();
    coach->line = CourseDriver::LineOf(course);
    for (DriverPoint& p : coach->line)
        p.position = ParkourMission::instance->transform().TransformPoint(p.position);
    ASSERT_TRUE(car->GetComponent<PlayerDriver>()->enabled());
    bool up = false, down = false, left = false, right = false;
    auto complete = [&] { return mm.MissionCompleteScreen && mm.MissionCompleteScreen->activeSelf(); };
    for (int i = 0; i < 60 * 90 && !complete(); ++i) {
        const VehicleInput want = coach->Decide();
        Hold(SDLK_UP, up, want.throttle > 0.2f);
        Hold(SDLK_DOWN, down, want.brake > 0.3f);
        Hold(SDLK_LEFT, left, want.steer < -0.15f);
        Hold(SDLK_RIGHT, right, want.steer > 0.15f);
        Frames(1);
        ASSERT_FALSE(mm.MissionFailedScreen && mm.MissionFailedScreen->activeSelf())
            << "failed at frame " << i;
    }
    for (SDL_Keycode k : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}) sdl_events::Key(k, false);
    ASSERT_TRUE(complete()) << "the course was not finished";
    Frames(30);
    EXPECT_GE(host->PrefInt(LevelKeys::StarsLevel(0)), 1);
    // The complete screen's buttons answer the keys too: HOME goes back to the menu.
    Choose("CompleteHome_Btn");
    for (int i = 0; i < 1200 && host->scene() != scenes::kMainMenu; ++i) Frames(1);
    EXPECT_EQ(host->scene(), scenes::kMainMenu);
}

}  // namespace
