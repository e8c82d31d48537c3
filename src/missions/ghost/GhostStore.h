#pragma once
#include <string>

#include "missions/ghost/GhostRecord.h"

// The best run of each course and car, one ghost file each, in the data folder beside the profile.
class GhostStore {
public:
    // "ghost_stunts_03_car_2.bin"
    static std::string FileName(GhostRecord::Mode mode, int course, int car);
    static std::string PathOf(const std::string& dataDir, GhostRecord::Mode mode, int course, int car);

    // The stored best run for the course and car of `wanted`, with `gates` gates. A missing file is
    // simply no ghost; a damaged, cut short or foreign one (another course, car, step or gate count) is
    // ignored with a log line, and the next finished run takes its place.
    static bool Load(const std::string& dataDir, const GhostRecord& wanted, int gates, GhostRecord& out);
    // Written whole or not at all, through a temporary file of its own.
    static bool Save(const std::string& dataDir, const GhostRecord& record, std::string& error);
};
