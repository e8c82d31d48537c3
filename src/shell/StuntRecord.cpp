/*
 * Fills a level tile's star picture and best time from the profile, under the keys LevelKeys
 * builds for the given record set and level.
 */
#include "shell/StuntRecord.h"

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/LevelKeys.h"

using namespace platform;

void ShowStuntRecord(LevelMission& mission, int level, CourseRecords records,
                     const std::vector<SpritePtr>& starsFilled, const std::string& gridName) {
    const std::string starsKey = LevelKeys::StarsKey(records, level);
    int stars = PlayerPrefs::HasKey(starsKey) ? PlayerPrefs::GetInt(starsKey) : 0;
    // The star count doubles as an index: with four pictures, 0 to 3 are valid and a stored 4 is
    // shown as 0.
    if (stars < 0 || stars >= static_cast<int>(starsFilled.size())) {
        // A stored value the pictures do not cover shows the no-record picture.
        Log::Error(Str(gridName, ": ", starsKey, " = ", stars, " has no star picture, showing picture 0"));
        stars = 0;
    }
    // An empty list fails the range check even for 0, so this test prevents a read of
    // starsFilled[0].
    if (mission.Star && !starsFilled.empty()) mission.Star->sprite = starsFilled[stars];

    const std::string timeKey = LevelKeys::TimeKey(records, level);
    if (mission.BestTime)
        mission.BestTime->text = "Best: " + (PlayerPrefs::HasKey(timeKey) ? PlayerPrefs::GetString(timeKey)
                                                                          : std::string("00:00"));
}
