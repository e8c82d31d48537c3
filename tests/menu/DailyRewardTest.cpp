/*
 * Moves a hand-set clock past the daily reward panel and checks when a claim is allowed, what it
 * pays and how the seven-day cycle advances. DailyRewardTest runs the whole menu and claims
 * through its button; RewardKitTest builds a small panel on a bare engine to reach layouts the
 * menu does not have. The state between claims lives in PlayerPrefs as the index of the next day
 * and the date it falls due, so tests set those keys to start from a chosen day. The last test
 * covers the date text itself.
 */
#include "MenuFixture.h"
#include "platform/PlayerPrefs.h"
#include "platform/Toast.h"
#include "scenes/UiFactory.h"
#include "shell/DailyRewards.h"
#include "shell/FC_CustomRewardMethods.h"
#include "shell/FC_DailyRewardButton.h"
#include "shell/RewardDate.h"

using namespace platform;

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

// The panel's seven days as the menu lays them out.
constexpr int kCash[] = {500, 0, 1000, 0, 0, 2000, 0};
// Read side by side with kCash by day index. Days 3 and 6, counted from zero, are zero in both
// tables: they are the special days, which pay nothing.
constexpr int kDiamonds[] = {0, 10, 0, 0, 25, 0, 0};

class DailyRewardTest : public MenuTest {
protected:
    // Opens the reward panel as the first-run sequence does after the player card.
    DailyRewards& OpenPanel() {
        host->FindAny("DailyRewardPanel")->SetActive(true);
        host->StepFrames(1);
        EXPECT_NE(DailyRewards::instance, nullptr);
        return *DailyRewards::instance;
    }
    // The player's press, then a second one in the same frame (a double tap, or a press the locked
    // button would not pass on).
    void Claim() {
        (void)host->Click("ClaimReward_Btn");
        // This call bypasses the button, so the panel itself must turn down the repeat; otherwise
        // one press would pay two days.
        DailyRewards::instance->Claim();
        host->StepFrames(1);
    }
};

TEST_F(DailyRewardTest, ACycleOfSevenDaysPaysOncePerDay) {
    Launch();
    DailyRewards& panel = OpenPanel();
    ASSERT_EQ(panel.rewardButtons.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(panel.rewardButtons[i]->dayText->text, "Day " + std::to_string(i + 1));
    int cash = 0, diamonds = 0;
    // Eight claims on a seven-day cycle: the last wraps to index 0 and pays 500 again, for 4000
    // cash and 35 diamonds in total.
    for (int day = 0; day < 8; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        ASSERT_TRUE(panel.CanClaim());
        Claim();
        cash += kCash[day % 7];
        diamonds += kDiamonds[day % 7];
        EXPECT_EQ(host->PrefInt("TotalCash"), cash);
        EXPECT_EQ(host->PrefInt("TotalDiamond"), diamonds);
        EXPECT_EQ(host->PrefInt("Next_Reward_Index"), (day + 1) % 7);
        EXPECT_FALSE(panel.CanClaim());
        EXPECT_FALSE(ButtonOf("ClaimReward_Btn")->interactable);
        clock += kDay - 60;  // a minute short of a day: still nothing
        host->StepFrames(1);
        EXPECT_FALSE(panel.CanClaim());
        // These 60 seconds complete exactly one day since the claim, and the assertion at the top
        // of the loop expects the reward at that very second.
        clock += 60;
        host->StepFrames(1);
    }
    // The configured running totals grow alongside the balances and are other keys.
    EXPECT_EQ(host->PrefInt("DailyRewardCash"), cash);
    EXPECT_EQ(host->PrefInt("DailyRewardDiamond"), diamonds);
    EXPECT_EQ(Text("DailyCash"), std::to_string(cash));
}

TEST_F(DailyRewardTest, TheClaimTimerSurvivesARestartAndAClockTurnedBack) {
    Launch();
    OpenPanel();
    Claim();
    ASSERT_EQ(host->PrefInt("TotalCash"), 500);
    const std::string next = host->PrefString("NextReward_Datetime");
    EXPECT_EQ(reward_date::Parse(next), clock + kDay);
    EXPECT_EQ(reward_date::Parse(host->PrefString("Reward_Claim_Datetime")), clock);

    // Restarted five hours later: still waiting.
    clock += 5 * kHour;
    // A new launch stands for a restart: PlayerPrefs carries the due date across, and 24 hours
    // less the 5 gone leaves 19.
    Launch();
    DailyRewards& again = OpenPanel();
    EXPECT_FALSE(again.CanClaim());
    EXPECT_EQ(again.SecondsLeft(), 19 * kHour);
    EXPECT_EQ(Text("RewardTimer"), "Next reward in 19:00:00");

    // The clock turned back a week: no second claim, and the wait is one day at most.
    clock -= 7 * kDay;
    // The stored date now lies seven days and 19 hours ahead. The panel cuts the wait to one day,
    // so a wrong clock cannot lock the player out for a week.
    Claim();
    EXPECT_EQ(host->PrefInt("TotalCash"), 500);
    EXPECT_FALSE(again.CanClaim());
    EXPECT_EQ(again.SecondsLeft(), kDay);
    clock += kDay;
    Claim();
    EXPECT_EQ(host->PrefInt("TotalDiamond"), 10);  // day 2
}

TEST_F(DailyRewardTest, StoredStateThatCannotBeUsedStartsTheCycleAgain) {
    // The first two rows have an unusable date, the last two a real date with an index outside 0
    // to 6. Index 3 is a special day that pays nothing, so the 500 cash below shows that the cycle
    // really went back to the first day.
    const struct {
        const char* what;
        std::string next;
        int index;
    } cases[] = {
        {"text that is not a date", "yesterday", 3},
        {"a date that does not exist", "2027-02-30T10:00:00Z", 3},
        {"a day outside the cycle", "2027-01-01T00:00:00Z", 9},
        {"a negative day", "2027-01-01T00:00:00Z", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        PlayerPrefs::SetString("NextReward_Datetime", c.next);
        PlayerPrefs::SetInt("Next_Reward_Index", c.index);
        // Balances outlast a launch, so the 500 paid by the row before is cleared here.
        PlayerPrefs::SetInt("TotalCash", 0);
        DailyRewards& panel = OpenPanel();
        EXPECT_TRUE(host->log().Contains(LogLevel::Error, "starting the reward cycle again"));
        EXPECT_EQ(host->PrefInt("Next_Reward_Index"), 0);
        ASSERT_TRUE(panel.CanClaim());
        Claim();
        EXPECT_EQ(host->PrefInt("TotalCash"), 500);  // day 1, paid once
    }
}

TEST_F(DailyRewardTest, SpecialDaysAnnounceACarAndPayNothing) {
    Launch();
    PlayerPrefs::SetInt("TotalCash", 50);
    PlayerPrefs::SetInt("TotalDiamond", 5);
    const struct {
        int index;
        const char* toast;
    } cases[] = {{3, "Unlock Hellcat"}, {6, "Unlock Mustang"}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("Next_Reward_Index", c.index);
        // A due date equal to the present makes the day claimable at once, and returning to the
        // menu lets the panel load the new values.
        PlayerPrefs::SetString("NextReward_Datetime", reward_date::Format(clock));
        ReturnToMenu();
        OpenPanel();
        Claim();
        auto toast = Toast::Current();
        ASSERT_TRUE(toast.has_value());
        EXPECT_EQ(toast->text, c.toast);
        EXPECT_DOUBLE_EQ(toast->seconds, 2.0);
        EXPECT_EQ(host->PrefInt("TotalCash"), 50);
        EXPECT_EQ(host->PrefInt("TotalDiamond"), 5);
    }
}

// A reward panel laid out by hand: a day button list shorter than the cycle, and the reward keys.
class RewardKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock hook captures the fixture and is static, so TearDown has to clear it before
        // the fixture goes away.
        DailyRewards::wallClock = [this] { return clock; };
        GameObject* root = ui::Canvas("Rewards");
        kit = root->AddComponent<DailyRewards>();
        methods = root->AddComponent<FC_CustomRewardMethods>();
        methods->cashtxt = ui::Label(root, "Cash", "", ui::Rect::Stretch());
        kit->rewardMethods = methods;
        kit->cashIcon = std::make_shared<Sprite>();
        kit->diamondIcon = std::make_shared<Sprite>();
        kit->specialIcon = std::make_shared<Sprite>();
        for (int i = 0; i < 5; ++i) {
            GameObject* go = ui::Node(root, "Day" + std::to_string(i), ui::Rect::Stretch());
            auto* b = go->AddComponent<FC_DailyRewardButton>();
            b->rewardDay = static_cast<FC_DailyRewardButton::RewardDay>(i);
            b->rewardIcon = ui::Panel(go, "Icon", ui::Rect::Stretch());
            b->rewardText = ui::Label(go, "Value", "", ui::Rect::Stretch());
            b->dayText = ui::Label(go, "Caption", "", ui::Rect::Stretch());
            buttons.push_back(b);
            kit->rewardButtons.emplace_back(b);
        }
    }
    void TearDown() override { DailyRewards::wallClock = nullptr; }

    testing_support::GameHost host{testing_support::GameHost::EngineOnly()};
    // This is 2027-01-15T08:00:00Z, the pair also checked in RewardDateTest.
    int64_t clock = 1'800'000'000;
    DailyRewards* kit = nullptr;
    FC_CustomRewardMethods* methods = nullptr;
    std::vector<FC_DailyRewardButton*> buttons;
};

TEST_F(RewardKitTest, DayButtonsShowTheirDayValueAndKindIcon) {
    using R = FC_DailyRewardButton::_Reward;
    // The value 9 matches no named kind and stands for a reward the panel does not know. Kinds and
    // values must be set before the first frame, when the buttons are filled in.
    const R kinds[] = {R::Cash, R::Diamond, R::Special, R::SpecialReward, static_cast<R>(9)};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->_reward = kinds[i];
        buttons[i]->rewardValue = 100 * (i + 1);
    }
    host.StepFrames(1);
    const SpritePtr icons[] = {kit->cashIcon, kit->diamondIcon, kit->specialIcon, kit->specialIcon};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->dayText->text, "Day " + std::to_string(i + 1));
        EXPECT_EQ(buttons[i]->rewardText->text, std::to_string(100 * (i + 1)));
        EXPECT_EQ(buttons[i]->rewardIcon->sprite, icons[i]) << i;
    }
    // An unknown kind keeps what the scene had.
    EXPECT_EQ(buttons[4]->rewardText->text, "");
    EXPECT_EQ(buttons[4]->rewardIcon->sprite, nullptr);
}

TEST_F(RewardKitTest, CashRewardAddsToTheConfiguredKeyAndTheBalance) {
    const struct {
        std::string rewardKey;
        // 1200 plus 500 gives 1700 when the configured key is another one. With TotalCash as that
        // key, both additions land on it: 1200 + 500 + 500 = 2200.
        int expectedBalance;
    } cases[] = {{"DailyRewardCash", 1700}, {"TotalCash", 2200}};  // the same key twice grows twice
    for (const auto& c : cases) {
        // Clearing the prefs also puts the next day back to index 0, so GiveCashReward pays from
        // button 0.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("TotalCash", 1200);
        methods->cashRewardID = c.rewardKey;
        buttons[0]->_reward = FC_DailyRewardButton::_Reward::Cash;
        buttons[0]->rewardValue = 500;
        host.StepFrames(1);
        methods->GiveCashReward();
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), c.expectedBalance) << c.rewardKey;
        EXPECT_EQ(methods->cashtxt->text, std::to_string(c.expectedBalance));
        if (c.rewardKey != "TotalCash") {
            EXPECT_EQ(PlayerPrefs::GetInt(c.rewardKey), 500);
        }
        EXPECT_EQ(Toast::Current()->text, "Coins Added");
    }
}

TEST_F(RewardKitTest, ADueDayWithoutAButtonPaysNothingAndIsLogged) {
    buttons[0]->rewardValue = 500;
    host.StepFrames(1);
    PlayerPrefs::SetInt("Next_Reward_Index", 6);  // the cycle has seven days, this panel five buttons
    kit->Claim();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "due day 6 has no button, nothing paid"));
    EXPECT_EQ(PlayerPrefs::GetInt("Next_Reward_Index"), 0);  // the cycle moves on
    PlayerPrefs::SetInt("Next_Reward_Index", 5);
    methods->GiveDiamondReward();  // called directly for a missing day
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamond"), 0);
}

TEST(RewardDateTest, FormatsAndParsesOnlyRealUtcDates) {
    EXPECT_EQ(reward_date::Format(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(reward_date::Parse("2027-01-15T08:00:00Z"), 1'800'000'000);
    // Apart from the empty text, each breaks one rule: no time part, no closing Z, month 13, 29
    // February outside a leap year, hour 24, a trailing space, a letter among the digits.
    for (const char* bad :
         {"", "2027-01-15", "2027-01-15T08:00:00", "2027-13-01T00:00:00Z", "2027-02-29T00:00:00Z",
          "2027-01-15T24:00:00Z", "2027-01-15T08:00:00Z ", "x027-01-15T08:00:00Z"})
        EXPECT_FALSE(reward_date::Parse(bad).has_value()) << bad;
    EXPECT_TRUE(reward_date::Parse("2028-02-29T23:59:59Z").has_value());
}

}  // namespace
