/*
 * Decides which levels of a mode are open and moves that limit forward after a finish. Each mode
 * maps to two profile entries, the unlocked index and the selected level, and the rule itself is
 * the pure function NextUnlocked.
 */
#include "profile/LevelUnlock.h"

#include <climits>

#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

const char* LevelUnlock::UnlockedKey(LevelMode mode) {
    switch (mode) {
        case LevelMode::Stunts:
            return ProfileKeys::TotalUnlockedEvents_Stunts;
        case LevelMode::MegaStunts:
            return ProfileKeys::TotalUnlockedMegaEvents_Stunts;
        case LevelMode::Parking:
            return ProfileKeys::TotalUnlockedEvents_Parking;
    }
    // Reached only by a value outside the enum, which is treated as Stunts.
    return ProfileKeys::TotalUnlockedEvents_Stunts;
}

const char* LevelUnlock::SelectedKey(LevelMode mode) {
    switch (mode) {
        case LevelMode::Stunts:
            return ProfileKeys::CurrentSelectedStuntEvent;
        case LevelMode::MegaStunts:
            return ProfileKeys::CurrentSelectedMegaStuntEvent;
        case LevelMode::Parking:
            return ProfileKeys::CurrentSelectedParkingEvent;
    }
    return ProfileKeys::CurrentSelectedStuntEvent;
}

int LevelUnlock::NextUnlocked(int selected, int unlocked) {
    // With 3 unlocked, finishing 3 gives 4 and finishing 1 leaves 3. The INT_MAX test keeps the
    // increment from overflowing.
    if (selected == unlocked && unlocked < INT_MAX) return unlocked + 1;
    return unlocked;
}

bool LevelUnlock::IsPlayable(LevelMode mode, int level) {
    return level >= 0 && level <= PlayerPrefs::GetInt(UnlockedKey(mode));
}

// Calling this again with the same selection changes nothing, because the unlocked index has
// already moved past it.
bool LevelUnlock::CompleteSelectedLevel(LevelMode mode) {
    int unlocked = PlayerPrefs::GetInt(UnlockedKey(mode));
    int next = NextUnlocked(PlayerPrefs::GetInt(SelectedKey(mode)), unlocked);
    if (next == unlocked) return false;
    PlayerPrefs::SetInt(UnlockedKey(mode), next);
    return true;
}
