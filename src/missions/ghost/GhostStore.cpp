/*
 * Keeps one ghost on disk for each mode, course and car, since the file name is built from those
 * three. Load reads, decodes and cross-checks a file, and treats one it turns down as no ghost at
 * all. Save does not compare times, so the caller has to decide whether a run may replace the old
 * one.
 */
#include "missions/ghost/GhostStore.h"

#include <cstdio>

#include "missions/ghost/GhostFile.h"
#include "platform/Log.h"
#include "platform/persist/AtomicFile.h"

using namespace platform;

std::string GhostStore::FileName(GhostRecord::Mode mode, int course, int car) {
    char name[64];
    // Course 3 with car 1 in stunts gives ghost_stunts_03_car_1.bin.
    std::snprintf(name, sizeof name, "ghost_%s_%02d_car_%d.bin",
                  mode == GhostRecord::Mode::MegaRamps ? "megaramps" : "stunts", course, car);
    return name;
}

std::string GhostStore::PathOf(const std::string& dataDir, GhostRecord::Mode mode, int course, int car) {
    return dataDir + "/" + FileName(mode, course, car);
}

bool GhostStore::Load(const std::string& dataDir, const GhostRecord& wanted, int gates, GhostRecord& out) {
    const std::string path = PathOf(dataDir, wanted.mode, wanted.course, wanted.car);
    std::string bytes, error;
    bool missing = false;
    if (!persist::ReadWholeFile(path, bytes, error, &missing)) {
        // A course without a stored run simply has no file, so that case passes without a warning.
        if (!missing) Log::Warning("Ghost file " + path + " ignored: " + error);
        return false;
    }
    GhostRecord read;
    if (!GhostFile::Decode(bytes, read, error)) {
        Log::Warning("Ghost file " + path + " ignored: " + error + "; the next finished run replaces it.");
        return false;
    }
    // The contents must agree with the name, and the gate count with the present course, since
    // times are compared gate by gate.
    if (!read.SameRunAs(wanted) || static_cast<int>(read.gateSteps.size()) != gates) {
        Log::Warning(Str("Ghost file ", path, " ignored: it holds a run of ",
                         read.mode == GhostRecord::Mode::MegaRamps ? "mega-ramp" : "stunt", " course ",
                         read.course, " with car ", read.car, ", ", read.gateSteps.size(), " gates and ",
                         read.stepSeconds, " s steps; the next finished run replaces it."));
        return false;
    }
    out = std::move(read);
    return true;
}

bool GhostStore::Save(const std::string& dataDir, const GhostRecord& record, std::string& error) {
    return persist::WriteFileAtomic(PathOf(dataDir, record.mode, record.course, record.car),
                                    GhostFile::Encode(record), error);
}
