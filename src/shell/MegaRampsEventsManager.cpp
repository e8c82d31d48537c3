#include "shell/MegaRampsEventsManager.h"

#include "shell/StuntRecord.h"

MegaRampsEventsManager* MegaRampsEventsManager::instance = nullptr;

MegaRampsEventsManager::MegaRampsEventsManager()
    : LevelEventsManager({"MegaRampsEventsManager", "TotalUnlockedMegaEvents_Stunts",
                          "CurrentSelectedMegaStuntEvent", "SelectMegaStuntsLevel,", "Gameplay_Stunts",
                          true}) {}

void MegaRampsEventsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MegaRampsEventsManager::ShowRecord(LevelMission& mission, int level) {
    ShowStuntRecord(mission, level, CourseRecords::MegaRamps, Stars_Filled, mode().gridName);
}
