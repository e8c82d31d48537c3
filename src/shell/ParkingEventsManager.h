#pragma once
#include "platform/Graphics.h"
#include "shell/LevelEventsManager.h"

// The parking level grid: a filled star once a level has been completed, no times.
class ParkingEventsManager : public LevelEventsManager {
public:
    using Missions = LevelMission;
    static ParkingEventsManager* instance;

    platform::SpritePtr EmptyStar;
    platform::SpritePtr FilledStar;

    ParkingEventsManager();
    void OnDestroy() override;

    void SelectParkingEvent(int index) { Select(index); }
    void UpdateParkingEventsUI() { RefreshGrid(); }

protected:
    void ShowRecord(LevelMission& mission, int level) override;
    void Register() override { instance = this; }
};
