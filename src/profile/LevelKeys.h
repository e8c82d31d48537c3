#pragma once
#include <string>

// The per-level profile entries: the family prefix followed by the level number in plain decimal
// ("StarsLevel0", "StarsLevel12", "ParkingStars3").
class LevelKeys {
  public:
    static std::string StarsLevel(int level);
    static std::string StuntsLevel(int level);
    static std::string ParkingStars(int level);

    // Stars (1 to 3) of the last finish of stunt course n; 0 while it was never finished.
    static bool HasStars(int level);
    static int GetStars(int level);
    static void SetStars(int level, int stars);

    // Time text of the last finish of stunt course n; empty while it was never finished.
    static bool HasTime(int level);
    static std::string GetTime(int level);
    static void SetTime(int level, const std::string& time);

    // A parking level counts as completed once its entry exists.
    static bool IsParkingCompleted(int level);
    static void SetParkingCompleted(int level);
};
