/*
 * Configures the shared level grid for the mega ramps: the constructor hands the base class its
 * profile keys and scene, and ShowRecord passes each level to ShowStuntRecord with the mega-ramp
 * course and star pictures.
 */
#include "shell/MegaRampsEventsManager.h"

#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "shell/StuntRecord.h"

MegaRampsEventsManager* MegaRampsEventsManager::instance = nullptr;

MegaRampsEventsManager::MegaRampsEventsManager()
    : LevelEventsManager({"MegaRampsEventsManager", ProfileKeys::TotalUnlockedMegaEvents_Stunts,
                          ProfileKeys::CurrentSelectedMegaStuntEvent, "SelectMegaStuntsLevel,",
                          scenes::kStunts, true}) {}

void MegaRampsEventsManager::OnDestroy() {
    // Another grid may have registered since, so the pointer is cleared only by its current
    // holder.
    if (instance == this) instance = nullptr;
}

void MegaRampsEventsManager::ShowRecord(LevelMission& mission, int level) {
    ShowStuntRecord(mission, level, CourseRecords::MegaRamps, Stars_Filled, mode().gridName);
}
