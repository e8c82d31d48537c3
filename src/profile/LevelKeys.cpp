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

bool LevelKeys::HasStars(int level) {
    return PlayerPrefs::HasKey(StarsLevel(level));
}
int LevelKeys::GetStars(int level) {
    return PlayerPrefs::GetInt(StarsLevel(level));
}
void LevelKeys::SetStars(int level, int stars) {
    PlayerPrefs::SetInt(StarsLevel(level), stars);
}

bool LevelKeys::HasTime(int level) {
    return PlayerPrefs::HasKey(StuntsLevel(level));
}
std::string LevelKeys::GetTime(int level) {
    return PlayerPrefs::GetString(StuntsLevel(level));
}
void LevelKeys::SetTime(int level, const std::string& time) {
    PlayerPrefs::SetString(StuntsLevel(level), time);
}

bool LevelKeys::IsParkingCompleted(int level) {
    return PlayerPrefs::HasKey(ParkingStars(level));
}
void LevelKeys::SetParkingCompleted(int level) {
    PlayerPrefs::SetInt(ParkingStars(level), 1);
}
