#pragma once
#include <vector>

#include "platform/Graphics.h"
#include "shell/LevelEventsManager.h"

// The mega-ramp level grid; it shows the records of the stunt levels with the same numbers.
class MegaRampsEventsManager : public LevelEventsManager {
public:
    using Missions = LevelMission;
    static MegaRampsEventsManager* instance;

    // Indexed by star count: 0 is the picture for a level with no record.
    std::vector<platform::SpritePtr> Stars_Filled;

    MegaRampsEventsManager();
    void OnDestroy() override;

    void SelectStuntsEvent(int index) { Select(index); }
    void UpdateStuntsEventsUI() { RefreshGrid(); }

protected:
    void ShowRecord(LevelMission& mission, int level) override;
    void Register() override { instance = this; }
};
