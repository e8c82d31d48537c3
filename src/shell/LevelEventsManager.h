#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

// One level button of a grid, wired by the scene.
struct LevelMission {
    std::string Name;
    platform::Ref<platform::Text> Number;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Button> rewardedLevelBtn;  // found at start-up on the button's sixth child
    platform::Ref<platform::Text> BestTime;            // the parking grid has none
    platform::Ref<platform::Image> Lock;
    platform::Ref<platform::Image> Star;
};

// The shared behaviour of the three level grids: open and locked buttons from the mode's unlocked index,
// the level's record on open buttons, and one rewarded play of a locked level.
class LevelEventsManager : public platform::Component {
public:
    // Where the three grids differ.
    struct Mode {
        std::string gridName;
        std::string unlockedKey;
        std::string selectedKey;
        std::string analyticsEvent;
        std::string sceneName;
        bool analyticsBeforeScene = true;  // order of the last two steps of a rewarded play
    };

    std::vector<LevelMission> missions;
    int rewardedLevelNum = 0;

    void Start() override;

    void WatchRewardedToUnlock(int lvlNum);
    void RewardedLevel();
    void VideoNotAvailable();
    void PlayBtnAnimations();
    int LevelCount() const { return static_cast<int>(missions.size()); }
    const Mode& mode() const { return mode_; }

protected:
    explicit LevelEventsManager(Mode mode) : mode_(std::move(mode)) {}
    void Select(int index);
    void RefreshGrid();
    // The star picture and, where the grid has one, the time of an open level.
    virtual void ShowRecord(LevelMission& mission, int level) = 0;
    virtual void Register() = 0;

private:
    void FindRewardedButtons();
    Mode mode_;
};
