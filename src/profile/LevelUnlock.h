#pragma once

// The three level modes, each with its own unlocked-index and selected-level entries.
enum class LevelMode { Stunts, MegaStunts, Parking };

// Progress through a mode's levels: the unlocked index U opens levels 0 to U, and finishing the
// selected level S raises U by one only when S equals U, so replaying an earlier level never advances.
class LevelUnlock {
  public:
    static const char* UnlockedKey(LevelMode mode);
    static const char* SelectedKey(LevelMode mode);

    // The unlocked index after finishing `selected` while `unlocked` was open.
    static int NextUnlocked(int selected, int unlocked);
    static bool IsPlayable(LevelMode mode, int level);
    // Applies the rule to the profile for the mode's selected level; true when it opened a new level.
    static bool CompleteSelectedLevel(LevelMode mode);
};
