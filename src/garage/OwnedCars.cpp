/*
 * Counts unlocked cars by walking the loaded catalogue. Each record starts from its shipped flag,
 * which a readable save file then overrides.
 */
#include "garage/OwnedCars.h"

#include "garage/GarageResources.h"
#include "garage/VehicleSaveFile.h"
#include "platform/Engine.h"
#include "platform/persist/DataPath.h"

using namespace platform;
using namespace platform::persist;

std::optional<int> OwnedCars::Count() {
    if (!GarageResources::instance || !GarageResources::instance->content) return std::nullopt;
    const GarageContent& content = *GarageResources::instance->content;
    int owned = 0;
    for (const VehicleDataPtr& shipped : content.records) {
        if (!shipped) continue;
        bool unlocked = shipped->isUnlocked;
        std::string folder, error;
        if (JoinDataPath(Application::persistentDataPath(), {content.PathName, shipped->name}, folder,
                         error)) {
            const std::string file = folder + "/" + shipped->name + "_Save.txt";
            VehicleData record;
            // A save that is missing or fails to read leaves the shipped flag standing, so one bad
            // file doesn't stop the count or empty the result.
            if (FileExists(file) && VehicleSaveFile::Read(file, record, error)) unlocked = record.isUnlocked;
        }
        owned += unlocked ? 1 : 0;
    }
    return owned;
}
