/*
 * Drives the main menu by clicking named buttons and stepping frames, then checks which panels are
 * active and what was stored in PlayerPrefs. The tests lean on the difference between two ways
 * into the menu: Launch starts a new run on the same profile folder, while ReturnToMenu loads the
 * menu again within the current run. Values written by a test are therefore followed by
 * ReturnToMenu where the menu reads them on entry. A few tests go past the buttons and use
 * Manu_Handler directly, for its input fields, the camera's field of view and the replay of panel
 * animations.
 */
#include "MenuFixture.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/PlayerPrefs.h"
#include "platform/Toast.h"
#include "platform/Tween.h"
#include "shell/Manu_Handler.h"

using namespace platform;

namespace {

class MainMenuTest : public MenuTest {};

TEST_F(MainMenuTest, FreshProfileWalksPrivacyAvatarInfoAndDailyReward) {
    Launch(true);
    EXPECT_EQ(host->PrefInt("TotalUnlockedCars"), 1);
    // The counter starts at 1, but the catalogue ships two cars owned: the labels count the records.
    EXPECT_EQ(Text("NumberofUnlockedCars"), "2");
    EXPECT_EQ(Text("anim"), "2");
    EXPECT_EQ(host->PrefInt("RatingCounter"), 1);
    EXPECT_FALSE(Active("RateUsScreen"));
    EXPECT_TRUE(Active("DemoInfo"));
    EXPECT_EQ(host->PrefInt("DemoInfo"), 1);
    EXPECT_TRUE(Active("PrivacyPanel"));
    EXPECT_FALSE(Active("avatarPanel"));
    // The menu starts on its main view whatever the screen reset touched.
    EXPECT_TRUE(Active("MainTopBar_Panel"));
    for (const char* screen :
         {"GarageScreens", "EventsSelectionCanvas", "Settings_Panel", "CustomizationPanel"})
        EXPECT_FALSE(SelfActive(screen)) << screen;

    ASSERT_TRUE(host->Click("DemoInfoOk_Btn"));
    ASSERT_TRUE(host->Click("ViewPrivacy_Btn"));
    ASSERT_EQ(opened.size(), 1u);
    // rfind from position 0 can match only at the start, so 0 means the address begins with https.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
    ASSERT_TRUE(host->Click("AcceptPrivacy_Btn"));
    EXPECT_EQ(host->PrefInt("policy"), 1);
    EXPECT_FALSE(Active("PrivacyPanel"));
    ASSERT_TRUE(Active("avatarPanel"));

    EXPECT_FALSE(Active("SaveAvatar_Btn"));  // nothing picked yet
    // Two picks in a row: the later one must replace the first, both in the stored index and in
    // the Selected marks, of which just one may be on.
    ASSERT_TRUE(host->Click("Avatar_Btn_4"));
    ASSERT_TRUE(host->Click("Avatar_Btn_2"));
    EXPECT_EQ(host->PrefInt("Charc"), 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Child("Avatar_Btn_" + std::to_string(i), "Selected")->activeSelf(), i == 2) << i;
    auto* menu = Manu_Handler::instance;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->avatrimg->sprite, menu->avatrBtn[2]->sprite);

    ASSERT_TRUE(host->Click("SaveAvatar_Btn"));
    EXPECT_FALSE(Active("avatarPanel"));
    ASSERT_TRUE(Active("infoPanel"));
    host->StepFrames(1);  // the panel's first frame
    struct Refusal {
        const char* name;
        const char* age;
        const char* message;
    };
    // Each row breaks one rule. A name of spaces counts as empty, and 0 and 121 lie just outside
    // the accepted ages of 1 to 120.
    for (const Refusal& r :
         {Refusal{"", "27", "Please enter your name"}, Refusal{"   ", "27", "Please enter your name"},
          Refusal{"Robin", "", "Please enter an age from 1 to 120"},
          Refusal{"Robin", "0", "Please enter an age from 1 to 120"},
          Refusal{"Robin", "121", "Please enter an age from 1 to 120"}}) {
        SCOPED_TRACE(std::string(r.name) + "/" + r.age);
        menu->nameInput->SetText(r.name);
        menu->ageInput->SetText(r.age);
        ASSERT_TRUE(host->Click("InfoSave_Btn"));
        EXPECT_TRUE(Active("infoPanel"));
        EXPECT_TRUE(Active("InfoMessage_Txt"));
        EXPECT_EQ(menu->infoMessage->text, r.message);
        // A refused card stores nothing and does not move on to the daily reward.
        EXPECT_FALSE(host->HasPref("name"));
        EXPECT_FALSE(Active("DailyRewardPanel"));
    }
    // The last refusal left Robin and 121 in the fields, so both are emptied before the typing
    // starts.
    menu->nameInput->SetText("");
    menu->ageInput->SetText("");
    menu->nameInput->TypeText("Robin");
    menu->ageInput->TypeText("2x7");  // the age field keeps digits only
    ASSERT_TRUE(host->Click("InfoSave_Btn"));
    EXPECT_EQ(host->PrefString("name"), "Robin");
    // The age is stored as text, so it is read with PrefString: the typed 2x7 arrives as 27.
    EXPECT_EQ(host->PrefString("age"), "27");
    EXPECT_FALSE(Active("infoPanel"));
    // The message must be switched off itself, not just hidden along with its closed panel;
    // otherwise it would be there when the panel opens again.
    EXPECT_FALSE(SelfActive("InfoMessage_Txt"));
    EXPECT_TRUE(Active("DailyRewardPanel"));

    // The next launch opens on the avatar panel with the card filled in; the one-time panels stay away.
    Launch(true);
    EXPECT_FALSE(Active("PrivacyPanel"));
    EXPECT_TRUE(Active("avatarPanel"));
    EXPECT_FALSE(Active("DemoInfo"));
    EXPECT_EQ(Manu_Handler::instance->nameInput->text(), "Robin");
    EXPECT_EQ(Manu_Handler::instance->ageInput->text(), "27");
    EXPECT_EQ(Manu_Handler::instance->avatrimg->sprite, Manu_Handler::instance->avatrBtn[2]->sprite);
}

TEST_F(MainMenuTest, AvatarPanelReturnsUntilTheGarageIsOpenedInThatRun) {
    Launch(true);
    ASSERT_TRUE(host->Click("AcceptPrivacy_Btn"));
    // The accepted policy is in the profile, so this run goes straight to the avatar panel.
    Launch(true);
    EXPECT_TRUE(Active("avatarPanel"));
    ReturnToMenu();
    EXPECT_TRUE(Active("avatarPanel"));

    // Entering the garage sets StartPanel to 1, and from then on coming back to the menu in this
    // run skips the avatar panel.
    ASSERT_TRUE(host->Click("Garage_Btn"));
    EXPECT_EQ(host->PrefInt("StartPanel"), 1);
    ReturnToMenu();
    EXPECT_FALSE(Active("avatarPanel"));

    Launch(true);  // a new launch asks again
    EXPECT_TRUE(Active("avatarPanel"));
}

TEST_F(MainMenuTest, AvatarIndexOutsideTheListShowsAvatarZero) {
    // The valid indices are 0 to 5: -1 lies just below, 6 just above and 42 far outside.
    for (int charc : {-1, 6, 42}) {
        Launch();
        // Written once the host is running; the menu loaded by ReturnToMenu then has to cope with
        // it.
        PlayerPrefs::SetInt("Charc", charc);
        ReturnToMenu();
        Manu_Handler* m = Manu_Handler::instance;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->avatrimg->sprite, m->avatrBtn[0]->sprite) << charc;
        EXPECT_TRUE(host->log().Contains(LogLevel::Error, "is not an avatar")) << charc;
    }
}

TEST_F(MainMenuTest, RatingPromptCountsMenuEntriesUntilRated) {
    Launch();
    // Entries 1 and 2 keep it hidden, the third shows it.
    EXPECT_FALSE(Active("RateUsScreen"));
    ReturnToMenu();
    EXPECT_FALSE(Active("RateUsScreen"));
    ReturnToMenu();
    ASSERT_TRUE(Active("RateUsScreen"));
    EXPECT_EQ(host->PrefInt("RatingCounter"), 3);

    // Putting it off resets the count to 0, so the prompt again needs three entries: hidden at 1
    // and 2, shown at 3.
    ASSERT_TRUE(host->Click("RateLater_Btn"));
    EXPECT_EQ(host->PrefInt("RatingCounter"), 0);
    EXPECT_FALSE(Active("RateUsScreen"));
    for (int entry = 1; entry <= 3; ++entry) {
        ReturnToMenu();
        EXPECT_EQ(Active("RateUsScreen"), entry == 3) << entry;
    }

    ASSERT_TRUE(host->Click("RateNow_Btn"));
    EXPECT_EQ(host->PrefInt("GameRated"), 1);
    EXPECT_TRUE(Active("RateUsScreen"));  // stays up after rating
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("store"), std::string::npos) << opened[0];
    // Once GameRated is set the counter stands still. If it kept counting, these four entries
    // would take it from 3 to 7.
    for (int entry = 0; entry < 4; ++entry) {
        ReturnToMenu();
        EXPECT_EQ(host->PrefInt("RatingCounter"), 3);
    }
}

TEST_F(MainMenuTest, WithNoBrowserTheLinkShowsItsAddressOnScreen) {
    Launch(true);
    ASSERT_TRUE(host->Click("DemoInfoOk_Btn"));
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "a browser opens" : "no browser");
        // The fixture's URL hook reads this flag at the moment of the click, so the answer can
        // change without a new launch.
        browserOpens = opens;
        // Both passes share one run, so the recorded address and any toast of the first must go
        // before the second click.
        opened.clear();
        Toast::Hide();
        ASSERT_TRUE(host->Click("ViewPrivacy_Btn"));
        ASSERT_EQ(opened.size(), 1u);
        auto toast = Toast::Current();
        if (opens) {
            EXPECT_FALSE(toast);
        } else {
            ASSERT_TRUE(toast);
            EXPECT_EQ(toast->text, std::string(Manu_Handler::kNoBrowser) + opened[0]);
        }
    }
}

TEST_F(MainMenuTest, BalancesShowTwoDigitsAtLeast) {
    Launch();
    const struct {
        int value;
        const char* shown;
    } cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {125, "125"}};
    // Two digits are a minimum width, not a limit: 7 gains a zero, while 125 is shown in full.
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("TotalCash", c.value);
        PlayerPrefs::SetInt("TotalDiamond", c.value);
        // The labels follow the stored balances within one frame, with no need to enter the menu
        // again.
        host->StepFrames(1);
        EXPECT_EQ(Text("TotalCash"), c.shown);
        EXPECT_EQ(Text("TotalDiamond"), c.shown);
    }
}

TEST_F(MainMenuTest, ModeButtonsWriteTheModeFlags) {
    Launch();
    ASSERT_TRUE(host->Click("Play_Btn"));
    ASSERT_TRUE(Active("EventsSelectionCanvas"));
    EXPECT_FALSE(Active("MainTopBar_Panel"));

    ASSERT_TRUE(host->Click("MegaRampsMode_Btn"));
    EXPECT_TRUE(Active("MegaRampsEventsPanel"));
    // Each of the two stunt modes writes both flags, its own to 1 and the other to 0, so a flag
    // left by an earlier choice cannot linger.
    EXPECT_EQ(host->PrefInt("megastunts"), 1);
    EXPECT_EQ(host->PrefInt("stunts"), 0);
    ASSERT_TRUE(host->Click("MegaRampsEventsPanelBack_Btn"));
    ASSERT_TRUE(host->Click("ParkingMode_Btn"));
    EXPECT_TRUE(Active("ParkingEventsPanel"));
    EXPECT_EQ(host->PrefInt("megastunts"), 1);  // parking leaves the stunt flags alone
    EXPECT_EQ(host->PrefInt("stunts"), 0);
    ASSERT_TRUE(host->Click("ParkingEventsPanelBack_Btn"));
    ASSERT_TRUE(host->Click("StuntsMode_Btn"));
    EXPECT_EQ(host->PrefInt("stunts"), 1);
    EXPECT_EQ(host->PrefInt("megastunts"), 0);
    // Back goes one step at a time: from the level grid to the mode selection, then to the main
    // view.
    ASSERT_TRUE(host->Click("StuntsEventsPanelBack_Btn"));
    ASSERT_TRUE(host->Click("EventSelectionBack_Btn"));
    EXPECT_TRUE(Active("MainTopBar_Panel"));
    EXPECT_FALSE(Active("EventsSelectionCanvas"));
}

TEST_F(MainMenuTest, PoliceChaseOpensOnlyWhenEveryStuntLevelIsDone) {
    struct Case {
        int unlocked;
        bool opens;
    };
    // The stunt levels are numbered 0 to 9. An index of 9 means the last one is open but not yet
    // done; 10 is one past the end and opens the chase.
    for (Case c : {Case{9, false}, Case{10, true}}) {
        Launch();
        PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", c.unlocked);
        ReturnToMenu();
        // The default of -1 tells a flag written as 0 from one that was not written.
        EXPECT_EQ(host->PrefInt("PoliceChaseGameplay", -1), 0);
        ASSERT_TRUE(host->Click("Play_Btn"));
        EXPECT_EQ(Active("PoliceChase_Lockicon"), !c.opens) << c.unlocked;
        ASSERT_TRUE(host->Click("PoliceChaseMode_Btn"));
        EXPECT_EQ(Active("PoliceChaseWarningPanel"), !c.opens) << c.unlocked;
        EXPECT_EQ(host->PrefInt("PoliceChaseGameplay"), c.opens ? 1 : 0) << c.unlocked;
        // In the locked case the wait has to run out without the city scene appearing.
        EXPECT_EQ(host->RunUntilScene("Gameplay_City", 15), c.opens) << c.unlocked;
    }
    // Each entry to the menu clears the chase flag again.
    ReturnToMenu();
    EXPECT_EQ(host->PrefInt("PoliceChaseGameplay", -1), 0);
}

TEST_F(MainMenuTest, SettingsAndExitCloseAfterTheirClosingAnimation) {
    Launch();
    ASSERT_TRUE(host->Click("Settings_Btn"));
    EXPECT_TRUE(Active("Settings_Panel"));
    EXPECT_FALSE(Active("MainTopBar_Panel"));
    EXPECT_FALSE(Active("Scroller_Garage_Panel"));
    ASSERT_TRUE(host->Click("Settings_Back"));
    EXPECT_TRUE(Active("Settings_Panel"));  // still closing
    // Half a second is enough for the closing animation, after which the panel switches off and
    // the main view returns.
    host->StepSeconds(0.5);
    EXPECT_FALSE(Active("Settings_Panel"));
    EXPECT_TRUE(Active("MainTopBar_Panel"));
    EXPECT_TRUE(Active("Scroller_Garage_Panel"));

    ASSERT_TRUE(host->Click("Exit_Btn"));
    EXPECT_TRUE(Active("Exit_Panel"));
    ASSERT_TRUE(host->Click("Exit_No"));
    host->StepSeconds(0.5);
    EXPECT_FALSE(Active("Exit_Panel"));
    EXPECT_TRUE(Active("MainTopBar_Panel"));
    // Checked before the Yes click, so the request seen at the end can come only from Yes.
    EXPECT_FALSE(host->engine().quitRequested());
    ASSERT_TRUE(host->Click("Exit_Btn"));
    ASSERT_TRUE(host->Click("Exit_Yes"));
    EXPECT_TRUE(host->engine().quitRequested());
}

TEST_F(MainMenuTest, GarageEntryAndBackWithTheBlackFade) {
    Launch();
    // The counter disagrees with the two cars owned in the records, so the label below shows which
    // of them it reads.
    PlayerPrefs::SetInt("TotalUnlockedCars", 3);
    ASSERT_TRUE(host->Click("Garage_Btn"));
    EXPECT_TRUE(Active("GarageScreens"));
    EXPECT_TRUE(Active("GarageMainPanel"));
    // The two cameras swap: the garage one runs while the garage is open, and RendererCam takes
    // over again on the way back.
    EXPECT_TRUE(Active("GarageCam"));
    EXPECT_FALSE(Active("RendererCam"));
    EXPECT_FALSE(Active("MainTopBar_Panel"));
    EXPECT_EQ(Text("anim"), "2") << "the cars the records say are owned, whatever the counter says";
    EXPECT_TRUE(Active("BlackoutAnim"));
    host->StepSeconds(0.5);
    EXPECT_FALSE(Active("BlackoutAnim"));  // the fade removes itself

    ASSERT_TRUE(host->Click("Garage_Back_Btn"));
    EXPECT_FALSE(Active("GarageScreens"));
    EXPECT_TRUE(Active("MainTopBar_Panel"));
    EXPECT_TRUE(Active("RendererCam"));
    EXPECT_FALSE(Active("GarageCam"));
}

TEST_F(MainMenuTest, FieldOfViewStepsOneDegreePerFrameAndStopsOnTarget) {
    Launch();
    Manu_Handler* m = Manu_Handler::instance;
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // At one degree a frame the frame count is the distance: 40 to 30 and 30 to 40 take 10 frames,
    // 23 to 25 takes 2.
    const struct {
        float from, to;
        int frames;
    } cases[] = {{40, 30, 10}, {30, 40, 10}, {23, 25, 2}};
    for (const auto& c : cases) {
        cam->fieldOfView = c.from;
        m->ApplyFOVSettings(c.to);
        int frames = 0;
        // canStartFOV stays set while the change runs. The cap of 100 ends the loop if it never
        // clears, and the count check then fails.
        while (m->canStartFOV && frames < 100) {
            host->StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.from << " to " << c.to;
        EXPECT_FLOAT_EQ(cam->fieldOfView, c.to);
        // Further frames must not carry the angle past its target.
        host->StepFrames(3);
        EXPECT_FLOAT_EQ(cam->fieldOfView, c.to);
    }
}

TEST_F(MainMenuTest, OpeningAPanelReplaysItsEntryAnimations) {
    Launch();
    ASSERT_TRUE(host->Click("Play_Btn"));
    ASSERT_TRUE(host->Click("StuntsMode_Btn"));
    host->StepSeconds(2);  // every entry animation of the grid has finished
    GameObject* panel = host->Find("StuntsEventsPanel");
    ASSERT_NE(panel, nullptr);
    // Collected before the replay, so the checks below show that these same tweens are rewound,
    // not replaced by new ones.
    const std::vector<Tween*> tweens = Tween::CollectInHierarchy(panel);
    ASSERT_GE(tweens.size(), 10u);  // one per level button at least
    // They must all be finished first, or playing tweens afterwards would prove nothing about the
    // replay.
    for (Tween* t : tweens) EXPECT_TRUE(t->isComplete());

    // No frame is stepped after this call, so the elapsed time must still be exactly 0.
    Manu_Handler::instance->PlayAnimations(panel);
    for (Tween* t : tweens) {
        EXPECT_TRUE(t->isPlaying());
        EXPECT_FLOAT_EQ(t->elapsed(), 0.0f);
    }
    // The handler's list is empty once the call returns, so it holds no tweens of this panel for a
    // later one.
    EXPECT_TRUE(Manu_Handler::instance->DAnimations.empty());
}

}  // namespace
