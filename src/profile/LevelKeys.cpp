/*
 * Builds the PlayerPrefs key of each per-level record and reads or writes the record under it.
 * Course records go through StarsKey or TimeKey, which pick the key family from the grid, so a
 * getter and its setter agree on the key. Parking levels have a single family and take no grid.
 * Level numbers are not range-checked here.
 */
#include "profile/LevelKeys.h"

#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

std::string LevelKeys::StarsLevel(int level) {
    return ProfileKeys::StarsLevel + std::to_string(level);
}
std::string LevelKeys::StuntsLevel(int level) {
    return ProfileKeys::StuntsLevel + std::to_string(level);
}
std::string LevelKeys::ParkingStars(int level) {
    return ProfileKeys::ParkingStars + std::to_string(level);
}

std::string LevelKeys::MegaStarsLevel(int level) {
    return ProfileKeys::MegaStarsLevel + std::to_string(level);
}
std::string LevelKeys::MegaStuntsLevel(int level) {
    return ProfileKeys::MegaStuntsLevel + std::to_string(level);
}
std::string LevelKeys::StarsKey(CourseRecords records, int level) {
    return records == CourseRecords::MegaRamps ? MegaStarsLevel(level) : StarsLevel(level);
}
// Times live in the StuntsLevel and MegaStuntsLevel families: level 3 of the mega ramps uses the
// MegaStuntsLevel prefix followed by "3".
std::string LevelKeys::TimeKey(CourseRecords records, int level) {
    return records == CourseRecords::MegaRamps ? MegaStuntsLevel(level) : StuntsLevel(level);
}

bool LevelKeys::HasStars(int level, CourseRecords records) {
    return PlayerPrefs::HasKey(StarsKey(records, level));
}
int LevelKeys::GetStars(int level, CourseRecords records) {
    return PlayerPrefs::GetInt(StarsKey(records, level));
}
void LevelKeys::SetStars(int level, int stars, CourseRecords records) {
    PlayerPrefs::SetInt(StarsKey(records, level), stars);
}

bool LevelKeys::HasTime(int level, CourseRecords records) {
    return PlayerPrefs::HasKey(TimeKey(records, level));
}
std::string LevelKeys::GetTime(int level, CourseRecords records) {
    return PlayerPrefs::GetString(TimeKey(records, level));
}
// The time is stored as text exactly as given, and a later finish overwrites it even if it was
// slower.
void LevelKeys::SetTime(int level, const std::string& time, CourseRecords records) {
    PlayerPrefs::SetString(TimeKey(records, level), time);
}

bool LevelKeys::IsParkingCompleted(int level) {
    return PlayerPrefs::HasKey(ParkingStars(level));
}
// The 1 is only a marker: IsParkingCompleted checks that the key exists and does not read the
// value.
void LevelKeys::SetParkingCompleted(int level) {
    PlayerPrefs::SetInt(ParkingStars(level), 1);
}
