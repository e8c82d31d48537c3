#pragma once
#include <string>

// The per-level profile entries: the family prefix followed by the level number in plain decimal
// ("StarsLevel0", "StarsLevel12", "ParkingStars3").
// Which grid a course record belongs to: stunt and mega-ramp courses share level numbers but not records.
enum class CourseRecords { Stunts, MegaRamps };

class LevelKeys {
public:
    static std::string StarsLevel(int level);
    static std::string StuntsLevel(int level);
    static std::string ParkingStars(int level);
    static std::string MegaStarsLevel(int level);
    static std::string MegaStuntsLevel(int level);
    // The stars and time keys of course n in the given grid.
    static std::string StarsKey(CourseRecords records, int level);
    static std::string TimeKey(CourseRecords records, int level);

    // Stars (1 to 3) of the last finish of course n; 0 while it was never finished.
    static bool HasStars(int level, CourseRecords records = CourseRecords::Stunts);
    static int GetStars(int level, CourseRecords records = CourseRecords::Stunts);
    static void SetStars(int level, int stars, CourseRecords records = CourseRecords::Stunts);

    // Time text of the last finish of course n; empty while it was never finished.
    static bool HasTime(int level, CourseRecords records = CourseRecords::Stunts);
    static std::string GetTime(int level, CourseRecords records = CourseRecords::Stunts);
    static void SetTime(int level, const std::string& time, CourseRecords records = CourseRecords::Stunts);

    // A parking level counts as completed once its entry exists.
    static bool IsParkingCompleted(int level);
    static void SetParkingCompleted(int level);
};
