#pragma once
#include <vector>

// Every fixed key of the player profile, with its kind and the value a reader gets while it is absent.
// Game code reads and writes these by literal key at the point of use; the constants exist so a typo
// in one place cannot split a value in two.

enum class ProfileKind { Int, Float, Text };

struct ProfileKeyInfo {
    const char* key;
    ProfileKind kind;
    int intDefault = 0;
    float floatDefault = 0.0f;
    const char* textDefault = "";
    // Meaning carried by existence ("GameRated", "VolumeSet") rather than by the value.
    bool existenceOnly = false;
    // Created by the game on first use with this value ("TotalUnlockedCars").
    bool createdOnFirstUse = false;
    int createdWith = 0;
};

struct ProfileKeys {
    // Currency
    static constexpr const char* TotalCash = "TotalCash";
    static constexpr const char* TotalDiamond = "TotalDiamond";
    // Garage
    static constexpr const char* PlayerVehicleID = "PlayerVehicleID";
    static constexpr const char* CurrentVehicleID = "CurrentVehicleID";
    static constexpr const char* TotalUnlockedCars = "TotalUnlockedCars";
    static constexpr const char* RimColorIndex = "RimColorIndex";
    // Mode and level selection
    static constexpr const char* stunts = "stunts";
    static constexpr const char* megastunts = "megastunts";
    static constexpr const char* CurrentSelectedStuntEvent = "CurrentSelectedStuntEvent";
    static constexpr const char* CurrentSelectedMegaStuntEvent = "CurrentSelectedMegaStuntEvent";
    static constexpr const char* CurrentSelectedParkingEvent = "CurrentSelectedParkingEvent";
    static constexpr const char* PoliceChaseGameplay = "PoliceChaseGameplay";
    // Progress
    static constexpr const char* TotalUnlockedEvents_Stunts = "TotalUnlockedEvents_Stunts";
    static constexpr const char* TotalUnlockedMegaEvents_Stunts = "TotalUnlockedMegaEvents_Stunts";
    static constexpr const char* TotalUnlockedEvents_Parking = "TotalUnlockedEvents_Parking";
    // Per-level families: the prefix followed by the level number (see LevelKeys).
    static constexpr const char* StarsLevel = "StarsLevel";
    static constexpr const char* StuntsLevel = "StuntsLevel";
    static constexpr const char* ParkingStars = "ParkingStars";
    // Mega-ramp courses keep records of their own, numbered by the mega-ramp selection.
    static constexpr const char* MegaStarsLevel = "MegaStarsLevel";
    static constexpr const char* MegaStuntsLevel = "MegaStuntsLevel";
    // City taxi jobs: the drop-off marks the current job done under TaxiMissionCompleted; continuing
    // marks the job's own object, named the prefix followed by its index ("TaxiMission_0").
    static constexpr const char* TaxiMissionCompleted = "TaxiMissionCompleted";
    static constexpr const char* TaxiMission_ = "TaxiMission_";
    // Key bindings: the prefix followed by the action name ("KeyBinding_Accelerate"), kept by the window.
    static constexpr const char* KeyBinding_ = "KeyBinding_";
    // Main menu, first run and player card
    static constexpr const char* policy = "policy";
    static constexpr const char* StartPanel = "StartPanel";
    static constexpr const char* Charc = "Charc";
    static constexpr const char* name = "name";
    static constexpr const char* age = "age";
    static constexpr const char* DemoInfo = "DemoInfo";
    static constexpr const char* GameRated = "GameRated";
    static constexpr const char* RatingCounter = "RatingCounter";
    // Settings
    static constexpr const char* VolumeSet = "VolumeSet";
    static constexpr const char* GeneralVol = "GeneralVol";
    static constexpr const char* MusicVol = "MusicVol";
    static constexpr const char* DrivingVol = "DrivingVol";
    static constexpr const char* SfxVol = "SfxVol";
    static constexpr const char* CurrentQuality = "CurrentQuality";
    static constexpr const char* CurrentAliacing = "CurrentAliacing";
    static constexpr const char* CurrentShadows = "CurrentShadows";
    static constexpr const char* Arrows = "Arrows";
    static constexpr const char* Steering = "Steering";
    static constexpr const char* Tilt = "Tilt";
    // 1: no ghost car on the courses (absent or 0: the best run's ghost drives along)
    static constexpr const char* HideGhost = "HideGhost";
    // Daily rewards (owned by the daily-reward component)
    static constexpr const char* NextReward_Datetime = "NextReward_Datetime";
    static constexpr const char* Reward_Claim_Datetime = "Reward_Claim_Datetime";
    static constexpr const char* Next_Reward_Index = "Next_Reward_Index";

    // Every fixed key above except the family prefixes.
    static const std::vector<ProfileKeyInfo>& All();
    // The family prefixes (three per-level families and the key bindings), with the kind of their entries.
    static const std::vector<ProfileKeyInfo>& Families();
};
