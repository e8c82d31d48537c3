/*
 * Checks the level grids of the stunt, mega-ramp and parking modes: which levels are open, which
 * records they show, and what choosing a level or asking for a video does to the stored selection.
 * The menu tests share one order: Launch, write progress to PlayerPrefs, ReturnToMenu so that the
 * menu loads again with those values, then OpenGrid. After that they read the grid through its
 * static instance or through named objects. The last test builds a bare grid on an engine-only
 * host and needs no menu.
 */
#include "MenuFixture.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Toast.h"
#include "scenes/UiFactory.h"
#include "shell/MegaRampsEventsManager.h"
#include "shell/ParkingEventsManager.h"
#include "shell/StuntsEventsManager.h"

using namespace platform;

namespace {

class LevelGridTest : public MenuTest {
protected:
    // Opens a mode's grid from the main view, as the player does.
    void OpenGrid(const char* modeButton) {
        // A failed ASSERT leaves only this helper, not the calling test, so tests that read a grid
        // check its instance for null before using it.
        ASSERT_TRUE(host->Click("Play_Btn"));
        ASSERT_TRUE(host->Click(modeButton));
        host->StepFrames(1);  // the grid builds on its first frame
    }
};

TEST_F(LevelGridTest, UnlockedIndexThreeOpensLevelsZeroToThree) {
    Launch();
    // The value is the highest open index, not a count: 3 opens levels 0 to 3, four in all, and
    // leaves 4 to 9 locked.
    PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 3);
    ReturnToMenu();
    OpenGrid("StuntsMode_Btn");
    StuntsEventsManager* grid = StuntsEventsManager::instance;
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->LevelCount(), 10);
    for (int i = 0; i < 10; ++i) {
        const bool open = i <= 3;
        const LevelMission& m = grid->missions[i];
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(m.button->interactable, open);
        EXPECT_EQ(m.BestTime->gameObject()->activeSelf(), open);
        EXPECT_EQ(m.Star->gameObject()->activeSelf(), open);
        EXPECT_EQ(m.Lock->gameObject()->activeSelf(), !open);
        // The next line dereferences this pointer, so a missing button has to end the test here.
        ASSERT_TRUE(m.rewardedLevelBtn);
        EXPECT_EQ(m.rewardedLevelBtn->gameObject()->activeSelf(), !open);
        EXPECT_EQ(Active("StuntVideoBtn_" + std::to_string(i)), !open);
    }
    // A locked button does not answer the pointer.
    EXPECT_FALSE(host->Click("StuntLevelBtn_4"));
}

TEST_F(LevelGridTest, EachStuntGridShowsItsOwnRecords) {
    Launch();
    PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 9);
    PlayerPrefs::SetInt("TotalUnlockedMegaEvents_Stunts", 9);
    PlayerPrefs::SetInt("StarsLevel1", 1);
    PlayerPrefs::SetInt("StarsLevel2", 3);
    PlayerPrefs::SetString("StuntsLevel2", "00:45");
    PlayerPrefs::SetInt("StarsLevel3", 7);   // no such picture
    PlayerPrefs::SetInt("StarsLevel4", -2);  // nor this
    PlayerPrefs::SetInt("MegaStarsLevel0", 2);
    PlayerPrefs::SetString("MegaStuntsLevel0", "01:10");
    PlayerPrefs::SetInt("MegaStarsLevel3", 9);  // no such picture
    ReturnToMenu();

    struct Expect {
        int level;
        // An index into the grid's Stars_Filled list. A usable star record picks the picture of
        // the same number; a missing or out-of-range one falls back to 0. Time is read separately,
        // so level 1 has a star but still shows 00:00.
        int picture;
        const char* time;
    };
    const Expect stunts[] = {{0, 0, "Best: 00:00"},
                             {1, 1, "Best: 00:00"},
                             {2, 3, "Best: 00:45"},
                             {3, 0, "Best: 00:00"},
                             {4, 0, "Best: 00:00"}};
    // The mega-ramp grid never shows a stunt course's record under the same number.
    const Expect mega[] = {{0, 2, "Best: 01:10"},
                           {1, 0, "Best: 00:00"},
                           {2, 0, "Best: 00:00"},
                           {3, 0, "Best: 00:00"},
                           {4, 0, "Best: 00:00"}};
    OpenGrid("StuntsMode_Btn");
    ASSERT_TRUE(host->Click("StuntsEventsPanelBack_Btn"));
    ASSERT_TRUE(host->Click("MegaRampsMode_Btn"));
    host->StepFrames(1);
    // Leaving the stunt panel keeps its grid alive, so both instances can be compared in one pass.
    ASSERT_NE(StuntsEventsManager::instance, nullptr);
    ASSERT_NE(MegaRampsEventsManager::instance, nullptr);
    struct Grid {
        LevelEventsManager* grid;
        // Refers to the manager's own list, so a Grid must not outlive the menu scene that holds
        // the manager.
        const std::vector<SpritePtr>& pictures;
        const Expect* expected;
    };
    for (const Grid& g :
         {Grid{StuntsEventsManager::instance, StuntsEventsManager::instance->Stars_Filled, stunts},
          Grid{MegaRampsEventsManager::instance, MegaRampsEventsManager::instance->Stars_Filled, mega}}) {
        for (int i = 0; i < 5; ++i) {
            const Expect& e = g.expected[i];
            SCOPED_TRACE(g.grid->mode().gridName + " level " + std::to_string(e.level));
            EXPECT_EQ(g.grid->missions[e.level].Star->sprite, g.pictures[e.picture]);
            EXPECT_EQ(g.grid->missions[e.level].BestTime->text, e.time);
        }
    }
    // The fallback to picture 0 is logged with key and value. MegaStarsLevel3 ends in StarsLevel3,
    // and the different values 7 and 9 keep one entry from answering for both.
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "StarsLevel3 = 7 has no star picture"));
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "StarsLevel4 = -2 has no star picture"));
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "MegaStarsLevel3 = 9 has no star picture"));
}

TEST_F(LevelGridTest, ParkingGridFillsTheStarOfCompletedLevels) {
    Launch();
    PlayerPrefs::SetInt("TotalUnlockedEvents_Parking", 4);
    PlayerPrefs::SetInt("ParkingStars1", 0);  // existence is what counts
    PlayerPrefs::SetInt("ParkingStars3", 1);
    PlayerPrefs::SetInt("ParkingStars20", 1);  // a locked level shows no star at all
    ReturnToMenu();
    OpenGrid("ParkingMode_Btn");
    ParkingEventsManager* grid = ParkingEventsManager::instance;
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->LevelCount(), 25);
    // Levels 1 and 3 have a record and show the filled star, although level 1 stores 0. Levels 0,
    // 2 and 4 have no key and show the empty one.
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(grid->missions[i].Star->sprite, (i == 1 || i == 3) ? grid->FilledStar : grid->EmptyStar)
            << i;
    EXPECT_FALSE(grid->missions[20].Star->gameObject()->activeSelf());
    // 5 is the first index past the unlocked 4, the edge of the open range.
    EXPECT_FALSE(grid->missions[5].button->interactable);
}

TEST_F(LevelGridTest, ChoosingAnOpenLevelStoresItAndStartsItsScene) {
    struct Case {
        const char* mode;
        const char* button;
        const char* key;
        const char* scene;
    };
    // Stunts and mega ramps start the same scene but store the choice under different keys.
    const Case cases[] = {
        {"StuntsMode_Btn", "StuntLevelBtn_2", "CurrentSelectedStuntEvent", "Gameplay_Stunts"},
        {"MegaRampsMode_Btn", "MegaLevelBtn_2", "CurrentSelectedMegaStuntEvent", "Gameplay_Stunts"},
        {"ParkingMode_Btn", "ParkingLevelBtn_2", "CurrentSelectedParkingEvent", "Gameplay_Parking"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The host is new for each case but the profile folder is not, so earlier records remain.
        // Each case checks a different key, so a 2 left by one cannot satisfy the next.
        Launch();
        for (const char* key :
             {"TotalUnlockedEvents_Stunts", "TotalUnlockedMegaEvents_Stunts", "TotalUnlockedEvents_Parking"})
            PlayerPrefs::SetInt(key, 2);
        ReturnToMenu();
        OpenGrid(c.mode);
        ASSERT_TRUE(host->Click(c.button));
        EXPECT_EQ(host->PrefInt(c.key), 2);
        EXPECT_TRUE(host->RunUntilScene(c.scene, 15));
    }
}

TEST_F(LevelGridTest, LockedLevelWithoutAVideoShowsTheToastAndKeepsTheSelection) {
    Launch();
    PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 3);
    // Starts at 1 so that a stray write of 7 would be noticed.
    PlayerPrefs::SetInt("CurrentSelectedStuntEvent", 1);
    ReturnToMenu();
    OpenGrid("StuntsMode_Btn");
    ASSERT_TRUE(host->Click("StuntVideoBtn_7"));
    auto toast = Toast::Current();
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->text, "Ad Is Not Available");
    EXPECT_EQ(toast->position, ToastPosition::Top);
    EXPECT_DOUBLE_EQ(toast->seconds, 3.0);
    EXPECT_EQ(host->PrefInt("CurrentSelectedStuntEvent"), 1);
    // Gives a wrongly started scene change time to show itself.
    host->StepSeconds(1);
    EXPECT_EQ(host->scene(), "MainMenu");
}

TEST_F(LevelGridTest, RewardedPlayStartsTheLockedLevelWithoutUnlockingIt) {
    Launch();
    PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 3);
    ReturnToMenu();
    OpenGrid("StuntsMode_Btn");
    StuntsEventsManager* grid = StuntsEventsManager::instance;
    ASSERT_NE(grid, nullptr);
    grid->WatchRewardedToUnlock(7);
    EXPECT_EQ(grid->rewardedLevelNum, 7);
    // Takes no level argument: it relies on the 7 that WatchRewardedToUnlock left in
    // rewardedLevelNum, so the two calls must come in this order.
    grid->RewardedLevel();  // what the ad manager runs after a video watched to the end
    EXPECT_EQ(host->PrefInt("CurrentSelectedStuntEvent"), 7);
    ASSERT_TRUE(host->RunUntilScene("Gameplay_Stunts", 15));
    EXPECT_EQ(host->PrefInt("TotalUnlockedEvents_Stunts"), 3);
}

// A grid laid out by hand, outside the menu.
TEST(LevelGridLayoutTest, LevelButtonWithoutItsSixthChildPlaysWithoutAVideoButton) {
    testing_support::GameHost host(testing_support::GameHost::EngineOnly());
    GameObject* canvas = ui::Canvas("C");
    auto* grid = canvas->AddComponent<StuntsEventsManager>();
    for (int i = 0; i < 2; ++i) {
        // Only the button and the lock are set; the grid has to build without a star or a best
        // time.
        LevelMission m;
        m.button = ui::Button(canvas, "L" + std::to_string(i), "", ui::Rect::Centered(0, 0, 10, 10));
        m.Lock = ui::Panel(m.button->gameObject(), "Lock", ui::Rect::Stretch());
        grid->missions.push_back(m);
    }
    // The missions must be in place before the first frame, because that is when the grid builds.
    host.StepFrames(2);
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "level 0 has no watch-a-video button"));
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "level 1 has no watch-a-video button"));
    EXPECT_FALSE(grid->missions[1].rewardedLevelBtn);
    EXPECT_FALSE(grid->missions[1].button->interactable);
    EXPECT_TRUE(grid->missions[1].Lock->gameObject()->activeSelf());
    // No unlock index is written in this test, and level 0 is still open while level 1 is locked.
    EXPECT_TRUE(grid->missions[0].button->interactable);
}

}  // namespace
