/*
 * Drives a grid of level buttons from values in the player preferences, with keys and scene name
 * supplied by mode_. Start registers the grid, finds the video buttons and then paints the open
 * and locked states, in that order because RefreshGrid shows or hides the video buttons. For a
 * rewarded play the level number waits in rewardedLevelNum until the ad calls back; RewardedLevel
 * then stores the selection and starts the scene through the main menu.
 */
#include "shell/LevelEventsManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "shell/Manu_Handler.h"
#include "shell/MenuServices.h"

using namespace platform;

namespace {
constexpr int kRewardedChild = 5;
}

void LevelEventsManager::Start() {
    Register();
    FindRewardedButtons();
    RefreshGrid();
}

void LevelEventsManager::FindRewardedButtons() {
    for (size_t i = 0; i < missions.size(); ++i) {
        LevelMission& m = missions[i];
        // Cleared first, so a level skipped below keeps no earlier reference and RefreshGrid
        // passes over its video button.
        m.rewardedLevelBtn = nullptr;
        if (!m.button) {
            Log::Error(Str(mode_.gridName, ": level ", i, " has no button"));
            continue;
        }
        Transform& t = m.button->gameObject()->transform();
        // The child count must exceed the index: with 5 children the last index is 4, so child 5
        // is asked for only from 6 children up.
        Button* video = t.childCount() > kRewardedChild
                            ? t.GetChild(kRewardedChild)->gameObject()->GetComponent<Button>()
                            : nullptr;
        if (!video) {
            // A button laid out without its video child plays as a plain level button.
            Log::Error(Str(mode_.gridName, ": level ", i, " has no watch-a-video button (child ",
                           kRewardedChild, ")"));
            continue;
        }
        m.rewardedLevelBtn = video;
    }
}

void LevelEventsManager::RefreshGrid() {
    const menu_services::ShopColours colours = menu_services::CurrentShopColours();
    for (int i = 0; i < LevelCount(); ++i) {
        LevelMission& m = missions[i];
        const int unlocked = PlayerPrefs::GetInt(mode_.unlockedKey);
        // The stored value is the highest open index, not a count: 0 opens level 0 alone, and 3
        // opens levels 0 to 3.
        const bool open = i <= unlocked;
        if (m.button) m.button->interactable = open;
        if (m.BestTime) m.BestTime->gameObject()->SetActive(open);
        if (m.Lock) {
            m.Lock->gameObject()->SetActive(!open);
            m.Lock->color = open ? colours.enabledImage : colours.disabledImage;
        }
        if (m.rewardedLevelBtn) m.rewardedLevelBtn->gameObject()->SetActive(!open);
        if (m.Star) m.Star->gameObject()->SetActive(open);
        if (m.Number) m.Number->color = open ? colours.enabledText : colours.disabledText;
        if (open) ShowRecord(m, i);
    }
}

void LevelEventsManager::Select(int index) {
    PlayerPrefs::SetInt(mode_.selectedKey, index);
    menu_services::AnalyticsLevels(mode_.analyticsEvent, index);
}

void LevelEventsManager::WatchRewardedToUnlock(int lvlNum) {
    rewardedLevelNum = lvlNum;
    // The ad can finish after this grid is gone, so the callbacks hold a Ref and test it instead
    // of capturing this.
    Ref<LevelEventsManager> self(this);
    menu_services::ShowRewardedAd(
        [self] {
            if (self) self->RewardedLevel();
        },
        [self] {
            if (self) self->VideoNotAvailable();
        });
}

void LevelEventsManager::RewardedLevel() {
    // Only the selection is written. The unlocked index stays as it is, so this play does not open
    // the level in the grid.
    PlayerPrefs::SetInt(mode_.selectedKey, rewardedLevelNum);
    auto startScene = [this] {
        if (Manu_Handler::instance)
            Manu_Handler::instance->GoToGameplay(mode_.sceneName);
        else
            Log::Error(mode_.gridName + ": no main menu to start " + mode_.sceneName);
    };
    if (mode_.analyticsBeforeScene) {
        menu_services::AnalyticsLevels(mode_.analyticsEvent, rewardedLevelNum);
        startScene();
    } else {
        startScene();
        menu_services::AnalyticsLevels(mode_.analyticsEvent, rewardedLevelNum);
    }
}

void LevelEventsManager::VideoNotAvailable() {
    menu_services::ShowToast("Ad Is Not Available", 3, true);
}

void LevelEventsManager::PlayBtnAnimations() {
    for (LevelMission& m : missions)
        if (m.button) menu_services::RestartTween(m.button->gameObject());
}
