/*
 * Checks the saved player profile: its key table, the level unlock rule, the star rule and the
 * currency balances. The tests that touch storage run on a fixture that opens PlayerPrefs on a
 * file in a temporary directory, and those concerned with persistence write, reopen the file and
 * read back. The pure rules run as plain tests with tables of inputs and expected results. Several
 * checks use literal key strings instead of the table's constants, so renaming a stored key fails
 * here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/Balance.h"
#include "profile/LevelKeys.h"
#include "profile/LevelUnlock.h"
#include "profile/ProfileKeys.h"
#include "profile/StarRule.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// PlayerPrefs is reached through static calls, so each test opens it in SetUp and the destructor
// closes it. The order of the members matters: file is built from dir.path(), so dir has to be
// declared first.
struct ProfileTest : ::testing::Test {
    testing_support::TempDir dir;
    std::string file = (dir.path() / "profile.db").string();
    LogCapture log;

    ProfileTest() { Log::SetConsoleEnabled(false); }
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(file)); }
    // The destructor body runs before the members are destroyed, so the store is closed while dir
    // still exists.
    ~ProfileTest() override {
        PlayerPrefs::Close();
        Log::SetConsoleEnabled(true);
    }
    // Stands in for ending the game and starting it again on the same file. A failed ASSERT_TRUE
    // here leaves only this helper, and the calling test carries on.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
    }
};

TEST_F(ProfileTest, EveryKeyIsAbsentOnAFreshProfileAndReadsItsDefault) {
    std::set<std::string> seen;
    for (const ProfileKeyInfo& k : ProfileKeys::All()) {
        SCOPED_TRACE(k.key);
        // insert().second is false when the text is already in the set, so two table entries with
        // the same key fail here.
        EXPECT_TRUE(seen.insert(k.key).second) << "defined twice";
        EXPECT_FALSE(PlayerPrefs::HasKey(k.key));
        switch (k.kind) {
            case ProfileKind::Int:
                EXPECT_EQ(PlayerPrefs::GetInt(k.key), k.intDefault);
                break;
            case ProfileKind::Float:
                EXPECT_EQ(PlayerPrefs::GetFloat(k.key), k.floatDefault);
                break;
            case ProfileKind::Text:
                EXPECT_EQ(PlayerPrefs::GetString(k.key), k.textDefault);
                break;
        }
    }
    // Families go into the same set as the plain keys, so a family key equal to a plain key or to
    // another family also fails.
    for (const ProfileKeyInfo& f : ProfileKeys::Families()) EXPECT_TRUE(seen.insert(f.key).second) << f.key;
    for (int level : {0, 9, 12}) {
        EXPECT_FALSE(LevelKeys::HasStars(level));
        EXPECT_EQ(LevelKeys::GetStars(level), 0);
        EXPECT_FALSE(LevelKeys::HasTime(level));
        EXPECT_EQ(LevelKeys::GetTime(level), "");
        EXPECT_FALSE(LevelKeys::IsParkingCompleted(level));
    }
}

TEST_F(ProfileTest, EveryKeyKeepsItsValueAcrossRuns) {
    const auto& keys = ProfileKeys::All();
    for (size_t i = 0; i < keys.size(); ++i) {
        const ProfileKeyInfo& k = keys[i];
        switch (k.kind) {
            case ProfileKind::Int:
                // Adding the index gives each integer key its own value, such as 1002 for index 2,
                // so a mix-up between two entries shows up on reading.
                PlayerPrefs::SetInt(k.key, 1000 + static_cast<int>(i));
                break;
            case ProfileKind::Float:
                // A quarter plus a small whole number is exact in binary floating point, which
                // lets the later check use plain equality.
                PlayerPrefs::SetFloat(k.key, 0.25f + static_cast<float>(i));
                break;
            case ProfileKind::Text:
                // The text mixes a non-ASCII letter, both kinds of quote and spaces to test how
                // the store escapes and encodes it. The key at the end makes each value different.
                PlayerPrefs::SetString(k.key, std::string("Zoë \"O'Neil\" ") + k.key);
                break;
        }
    }
    LevelKeys::SetStars(12, 3);
    LevelKeys::SetTime(12, "01:30");
    LevelKeys::SetParkingCompleted(3);
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        const ProfileKeyInfo& k = keys[i];
        SCOPED_TRACE(k.key);
        switch (k.kind) {
            case ProfileKind::Int:
                EXPECT_EQ(PlayerPrefs::GetInt(k.key), 1000 + static_cast<int>(i));
                break;
            case ProfileKind::Float:
                EXPECT_EQ(PlayerPrefs::GetFloat(k.key), 0.25f + static_cast<float>(i));
                break;
            case ProfileKind::Text:
                EXPECT_EQ(PlayerPrefs::GetString(k.key), std::string("Zoë \"O'Neil\" ") + k.key);
                break;
        }
    }
    // The family entries sit under the plain decimal level number, readable by literal key.
    EXPECT_EQ(PlayerPrefs::GetInt("StarsLevel12"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("StuntsLevel12"), "01:30");
    EXPECT_EQ(PlayerPrefs::GetInt("ParkingStars3"), 1);
    // "StarsLevel1" is a prefix of the stored "StarsLevel12", so this fails if lookup matches
    // prefixes. Level 30 against the completed level 3 checks the same for parking.
    EXPECT_FALSE(PlayerPrefs::HasKey("StarsLevel1"));
    EXPECT_TRUE(LevelKeys::IsParkingCompleted(3));
    EXPECT_FALSE(LevelKeys::IsParkingCompleted(30));
    EXPECT_EQ(LevelKeys::StarsLevel(0), "StarsLevel0");
    EXPECT_EQ(LevelKeys::StuntsLevel(105), "StuntsLevel105");
}

// The engine's mixer cannot include the game's key table; the settings hand one text to both.
TEST(ProfileKeyTable, VolumeKeysNameTheMixerGroups) {
    // EXPECT_STREQ compares the characters; comparing the pointers would say nothing about the
    // text.
    EXPECT_STREQ(ProfileKeys::GeneralVol, AudioMixer::kGeneral);
    EXPECT_STREQ(ProfileKeys::MusicVol, AudioMixer::kMusic);
    EXPECT_STREQ(ProfileKeys::DrivingVol, AudioMixer::kDriving);
    EXPECT_STREQ(ProfileKeys::SfxVol, AudioMixer::kSfx);
}

TEST(LevelUnlockRule, RaisesOnlyWhenTheSelectedLevelIsTheNewestOpenOne) {
    struct Case {
        int selected, unlocked, expected;
    };
    const Case cases[] = {
        {0, 0, 1},                    // first level of a fresh profile
        {5, 5, 6},                    // newest open level
        {2, 5, 5},                    // replaying an earlier level
        {6, 5, 5},                    // a locked level played once through a rewarded video
        {INT_MAX, INT_MAX, INT_MAX},  // no wrap at the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelUnlock::NextUnlocked(c.selected, c.unlocked), c.expected)
            << "S=" << c.selected << " U=" << c.unlocked;
}

TEST_F(ProfileTest, EachModeUnlocksThroughItsOwnKeys) {
    const LevelMode modes[] = {LevelMode::Stunts, LevelMode::MegaStunts, LevelMode::Parking};
    // All modes are checked before any is completed: with nothing stored, level 0 is open and
    // level 1 is not.
    for (LevelMode m : modes) {
        EXPECT_TRUE(LevelUnlock::IsPlayable(m, 0));
        EXPECT_FALSE(LevelUnlock::IsPlayable(m, 1));
    }
    for (LevelMode m : modes) {
        SCOPED_TRACE(LevelUnlock::UnlockedKey(m));
        PlayerPrefs::SetInt(LevelUnlock::SelectedKey(m), 0);
        EXPECT_TRUE(LevelUnlock::CompleteSelectedLevel(m));
        EXPECT_TRUE(LevelUnlock::IsPlayable(m, 1));
        EXPECT_FALSE(LevelUnlock::IsPlayable(m, 2));
        // The selection is still 0 while the unlocked value is now 1, so the second completion
        // returns false and leaves the stored value alone.
        EXPECT_FALSE(LevelUnlock::CompleteSelectedLevel(m)) << "replaying level 0 must not advance";
        EXPECT_EQ(PlayerPrefs::GetInt(LevelUnlock::UnlockedKey(m)), 1);
    }
    // Every mode advanced exactly once, so no mode wrote another's key.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalUnlockedEvents_Stunts"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalUnlockedMegaEvents_Stunts"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalUnlockedEvents_Parking"), 1);

    // Level 2 is selected with 5 unlocked, so completing it must neither raise the stored value
    // nor lower it to 3.
    PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 5);
    PlayerPrefs::SetInt("CurrentSelectedStuntEvent", 2);
    EXPECT_FALSE(LevelUnlock::CompleteSelectedLevel(LevelMode::Stunts));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalUnlockedEvents_Stunts"), 5);
}

TEST(StarRuleTest, StarsByWholeMinutes) {
    // Fewer whole minutes earn more stars: below 1 gives three, exactly 1 gives two, and from 2
    // upwards one is left, even at 59. A negative count is treated like 0.
    const std::pair<int, int> cases[] = {{-1, 3}, {0, 3}, {1, 2}, {2, 1}, {59, 1}};
    for (auto [minutes, stars] : cases) EXPECT_EQ(StarRule::StarsFor(minutes), stars) << minutes << " min";
}

TEST(BalanceDisplay, LeadingZeroBelowTen) {
    const std::pair<int, const char*> cases[] = {{0, "00"},  {7, "07"},    {9, "09"},
                                                 {10, "10"}, {125, "125"}, {INT_MAX, "2147483647"}};
    for (auto [value, text] : cases) EXPECT_EQ(Balance::Display(value), text);
}

TEST_F(ProfileTest, BalanceChangesSaturateAndPersist) {
    EXPECT_EQ(Balance::Add("TotalCash", 10), 10);
    EXPECT_EQ(Balance::Add("TotalCash", 100), 110);
    PlayerPrefs::SetInt("TotalDiamond", INT_MAX - 5);
    // The balance is 5 short of INT_MAX, so adding 10 would overflow; the result stops at INT_MAX,
    // and a further add from there stays put.
    EXPECT_EQ(Balance::Add("TotalDiamond", 10), INT_MAX);
    EXPECT_EQ(Balance::Add("TotalDiamond", INT_MAX), INT_MAX);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 110);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamond"), INT_MAX);

    // The lower end is clamped too, while a sum of mixed signs that fits is left exact.
    EXPECT_EQ(Balance::SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Balance::SaturatingAdd(-3, 5), 2);
}

TEST_F(ProfileTest, SpendingNeverTakesABalanceBelowZero) {
    PlayerPrefs::SetInt("TotalCash", 100);
    // A price one above the balance is refused whole, with no partial deduction, while a price
    // equal to the balance is accepted and leaves 0.
    EXPECT_FALSE(Balance::TrySpend("TotalCash", 101));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 100);
    EXPECT_TRUE(Balance::TrySpend("TotalCash", 100));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
    EXPECT_FALSE(Balance::TrySpend("TotalCash", 1));
    EXPECT_FALSE(Balance::TrySpend("TotalCash", -50)) << "a negative price must not raise the balance";
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
    EXPECT_FALSE(Balance::TrySpend("TotalDiamond", 1)) << "an absent balance is 0";
    // A refused purchase must not create the key as a side effect, since HasKey tells an absent
    // balance from a stored 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalDiamond"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
}

}  // namespace
