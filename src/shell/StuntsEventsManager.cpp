#include "shell/StuntsEventsManager.h"

#include "shell/StuntRecord.h"

StuntsEventsManager* StuntsEventsManager::instance = nullptr;

StuntsEventsManager::StuntsEventsManager()
    : LevelEventsManager({"StuntsEventsManager", "TotalUnlockedEvents_Stunts", "CurrentSelectedStuntEvent",
                          "SelectStuntsLevel,", "Gameplay_Stunts", true}) {}

void StuntsEventsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void StuntsEventsManager::ShowRecord(LevelMission& mission, int level) {
    ShowStuntRecord(mission, level, CourseRecords::Stunts, Stars_Filled, mode().gridName);
}
