#include "shell/ParkingEventsManager.h"

#include "platform/PlayerPrefs.h"

ParkingEventsManager* ParkingEventsManager::instance = nullptr;

ParkingEventsManager::ParkingEventsManager()
    : LevelEventsManager({"ParkingEventsManager", "TotalUnlockedEvents_Parking",
                          "CurrentSelectedParkingEvent", "SelectParkingLevel,", "Gameplay_Parking", false}) {}

void ParkingEventsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ParkingEventsManager::ShowRecord(LevelMission& mission, int level) {
    if (!mission.Star) return;
    // Any value counts: the key only exists once the level was completed.
    mission.Star->sprite =
        platform::PlayerPrefs::HasKey("ParkingStars" + std::to_string(level)) ? FilledStar : EmptyStar;
}
