#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "shell/DontDestroy.h"
#include "shell/ExitScript.h"
#include "shell/LoadingImage.h"
#include "shell/LoadingManager.h"
#include "shell/Splash.h"
#include "shell/TestSplash.h"
#include "support/GameHost.h"

using namespace platform;
using testing_support::GameHost;

namespace {

TEST(SplashTest, ReachesTheMenuAfterTwoSecondsAndLoadsOnce) {
    GameHost host;
    PlayerPrefs::SetInt("StartPanel", 1);  // left over from an earlier run
    ASSERT_TRUE(host.RunUntilScene("Splash", 1));
    host.StepFrames(1);  // the splash starts on its first frame
    EXPECT_EQ(host.PrefInt("StartPanel", -1), 0);

    // Before the wait is over the bar is hidden and nothing loads.
    host.StepSeconds(1.9);
    EXPECT_EQ(host.scene(), "Splash");
    EXPECT_FALSE(host.IsActive("SplashCanvas/SplashBar"));

    // Labels and bar values seen while loading: only empty or full, "0%" or "100%".
    std::set<std::string> labels;
    std::set<float> bars;
    bool reached = host.RunUntil(
        [&] {
            if (host.scene() != "Splash") return true;
            if (auto t = host.TextOf("SplashCanvas/LoadingText")) labels.insert(*t);
            if (GameObject* bar = host.Find("SplashCanvas/SplashBar"))
                bars.insert(bar->GetComponent<Slider>()->value());
            return false;
        },
        2);
    ASSERT_TRUE(reached);
    EXPECT_EQ(host.scene(), "MainMenu");
    EXPECT_NEAR(host.gameTime(), 2.0, 0.25);
    EXPECT_TRUE(labels.count("0%"));
    for (const auto& l : labels) EXPECT_TRUE(l == "0%" || l == "100%") << l;
    for (float b : bars) EXPECT_TRUE(b == 0.0f || b == 1.0f) << b;
    EXPECT_EQ(host.log().Count("couldn't be loaded"), 0);
}

// The catalogue is left to the menu, the first scene to show a car, and is built once there although
// more than one of the menu's screens asks for it while the menu is being built.
TEST(SplashTest, TheMenuBuildsTheOneCatalogueHolder) {
    GameHost host;
    auto holders = [&] {
        int n = 0;
        for (const auto& o : host.engine().AllObjects())
            if (o->name == "GarageCatalogue" && o->IsAlive()) ++n;
        return n;
    };
    ASSERT_TRUE(host.RunUntilScene("Splash", 1));
    EXPECT_EQ(holders(), 0);
    ASSERT_TRUE(host.RunUntilScene("MainMenu", 4));
    host.StepFrames(1);
    EXPECT_EQ(holders(), 1);
    EXPECT_NE(host.Find("GarageCatalogue"), nullptr);
}

// Drives the menu's loading screen and records when the advert shows and hides.
struct LoadTimeline {
    double requested = 0, adShown = -1, activationAllowed = -1, loaded = -1;
};

LoadTimeline TimeALoad(GameHost& host, const std::string& scene, double timeScaleBefore) {
    LoadTimeline t;
    Time::SetTimeScale(timeScaleBefore);
    t.requested = host.engine().realtimeSinceStartup();
    LoadingManager::instance->LoadScene(scene);
    bool wasShown = false;
    host.RunUntil(
        [&] {
            bool shown = AdManager::instance && AdManager::instance->customBannerShown;
            double now = host.engine().realtimeSinceStartup() - t.requested;
            if (shown && !wasShown) t.adShown = now;
            if (!shown && wasShown && t.activationAllowed < 0) t.activationAllowed = now;
            wasShown = shown;
            if (host.scene() == scene && !LoadingManager::instance) return false;
            if (host.scene() == scene && t.loaded < 0) t.loaded = now;
            return t.loaded >= 0;
        },
        30);
    return t;
}

TEST(LoadingManagerTest, ShowsTheLoadingScreenForElevenSecondsEvenWhenTheSceneLoadsFaster) {
    struct Case {
        double loadSeconds;
        double timeScale;  // a load asked for from a paused screen still completes
    };
    for (Case c : {Case{0.1, 1.0}, Case{2.0, 1.0}, Case{0.1, 0.0}}) {
        GameHost host;
        ASSERT_TRUE(host.RunUntilScene("MainMenu", 5));
        host.StepFrames(2);  // the manager registers on its first frame
        ASSERT_NE(LoadingManager::instance, nullptr);
        host.engine().SetSceneLoadSeconds(c.loadSeconds);
        LoadTimeline t = TimeALoad(host, "Gameplay_Stunts", c.timeScale);
        EXPECT_EQ(host.scene(), "Gameplay_Stunts");
        EXPECT_NEAR(t.adShown, 1.0, 0.05) << c.loadSeconds;
        // 1 s wait, then the bar fills at 0.1 per second.
        EXPECT_NEAR(t.activationAllowed, 11.0, 0.1) << c.loadSeconds;
        EXPECT_GE(t.loaded, 11.0);
        EXPECT_LT(t.loaded, 11.2);
        EXPECT_TRUE(host.log().Contains("Pro :"));
    }
}

TEST(LoadingManagerTest, IgnoresASecondRequestAndFallsBackToTheMenuForUnknownScenes) {
    GameHost host;
    ASSERT_TRUE(host.RunUntilScene("MainMenu", 5));
    host.StepFrames(2);
    LoadingManager::instance->LoadScene("Gameplay_City");
    LoadingManager::instance->LoadScene("Gameplay_Parking");
    EXPECT_TRUE(host.log().Contains(LogLevel::Warning, "already loading"));
    ASSERT_TRUE(host.RunUntilScene("Gameplay_City", 15));
    host.StepSeconds(12);
    EXPECT_EQ(host.scene(), "Gameplay_City");

    host.StepFrames(2);
    LoadingManager::instance->LoadScene("Gameplay_Nowhere");
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "Gameplay_Nowhere"));
    EXPECT_TRUE(host.RunUntilScene("MainMenu", 15));
}

TEST(LoadingImageTest, FourDotsCycleEveryTwoSeconds) {
    GameHost host(GameHost::EngineOnly());
    GameObject* root = GameObject::Create("Dots");
    std::vector<GameObject*> dots;
    for (int i = 0; i < 4; ++i) dots.push_back(GameObject::Create("Dot" + std::to_string(i), root));
    auto* img = root->AddComponent<LoadingImage>();
    for (auto* d : dots) img->Dots.emplace_back(d);
    auto shown = [&] {
        int n = 0;
        for (auto* d : dots) n += d->activeSelf() ? 1 : 0;
        return n;
    };
    // Sample just after each half second: 1, 2, 3, 4 dots, then the reset shows dot 0 alone.
    std::vector<int> seen;
    host.StepFrames(1);
    for (int i = 0; i < 6; ++i) {
        seen.push_back(shown());
        host.StepFrames(30);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_TRUE(dots[0]->activeSelf());

    // No dots: nothing to animate, and the frame loop keeps going.
    GameObject::Create("Empty")->AddComponent<LoadingImage>();
    host.StepFrames(3);
    EXPECT_EQ(host.engine().frameCount(), 184);
}

TEST(ShellComponentsTest, DontDestroyExitAndTestSplash) {
    GameHost host(GameHost::EngineOnly());
    host.engine().RegisterScene("MainMenu", [] { GameObject::Create("menu"); });
    host.engine().RegisterScene("Gameplay_City", [] { GameObject::Create("city"); });
    host.engine().RegisterScene("Gameplay_Stunts", [] { GameObject::Create("stunts"); });

    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<DontDestroy>();
    host.StepFrames(1);

    struct Case {
        bool mainMenu, gameplay, stunts;
        const char* expect;
    };
    for (Case c : {Case{true, true, true, "MainMenu"}, Case{false, true, true, "Gameplay_City"},
                   Case{false, false, true, "Gameplay_Stunts"}}) {
        auto* ts = GameObject::Create("ts")->AddComponent<TestSplash>();
        ts->mainMenu = c.mainMenu;
        ts->Gameplay = c.gameplay;
        ts->Stunts = c.stunts;
        host.StepFrames(2);
        EXPECT_EQ(host.scene(), c.expect);
    }
    EXPECT_NE(host.Find("kept"), nullptr);

    // No flag: nothing loads.
    GameObject::Create("ts")->AddComponent<TestSplash>();
    host.StepFrames(2);
    EXPECT_EQ(host.scene(), "Gameplay_Stunts");

    GameObject::Create("exit")->AddComponent<ExitScript>();
    Input::SetKey(KeyCode::Escape, true);
    host.StepFrames(2);
    EXPECT_FALSE(host.engine().quitRequested());  // held, not released
    Input::SetKey(KeyCode::Escape, false);
    host.StepFrames(1);
    EXPECT_TRUE(host.engine().quitRequested());
}

}  // namespace
