/*
 * Sets up the shared level grid for the stunts scene through LevelEventsManager's constructor, and
 * shows records by way of ShowStuntRecord with the Stunts record set.
 */
#include "shell/StuntsEventsManager.h"

#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "shell/StuntRecord.h"

StuntsEventsManager* StuntsEventsManager::instance = nullptr;

StuntsEventsManager::StuntsEventsManager()
    : LevelEventsManager({"StuntsEventsManager", ProfileKeys::TotalUnlockedEvents_Stunts,
                          ProfileKeys::CurrentSelectedStuntEvent, "SelectStuntsLevel,", scenes::kStunts,
                          true}) {}

void StuntsEventsManager::OnDestroy() {
    // Only the current holder clears the pointer, so a manager that has since taken over stays
    // registered.
    if (instance == this) instance = nullptr;
}

void StuntsEventsManager::ShowRecord(LevelMission& mission, int level) {
    ShowStuntRecord(mission, level, CourseRecords::Stunts, Stars_Filled, mode().gridName);
}
