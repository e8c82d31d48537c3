/*
 * Makes a purchase repeatable by writing its final state to a journal file and replaying leftover
 * journals. Write stores what Encode produces; Recover lists the journals, validates each through
 * Decode, applies it through Complete, then saves the preferences and deletes it. Entries hold
 * resulting values, not differences, so applying one twice gives the same outcome.
 */
#include "garage/PurchaseJournal.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "garage/VehicleData.h"
#include "garage/VehicleSaveFile.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/DataPath.h"
#include "profile/ProfileKeys.h"

using namespace platform;
using namespace platform::persist;

namespace {

constexpr const char* kPrefix = "purchase-";
constexpr const char* kSuffix = ".journal";

// Decode checks each value's key against this list, so a journal can't set any other preference.
bool IsPurchaseKey(const std::string& key) {
    for (const char* k : {ProfileKeys::TotalCash, ProfileKeys::TotalDiamond, ProfileKeys::TotalUnlockedCars,
                          ProfileKeys::PlayerVehicleID})
        if (key == k) return true;
    return false;
}

// Names sort in the order they were made: nanoseconds of the clock, then a counter for the same tick.
std::string NewName() {
    static std::atomic<unsigned> counter{0};
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    char buf[64];
    // Zero padding makes text order follow number order; unpadded, 10 would sort before 9. The
    // counter part wraps to 0 after 999999.
    std::snprintf(buf, sizeof buf, "%s%020lld-%06u%s", kPrefix, static_cast<long long>(ns),
                  ++counter % 1000000, kSuffix);
    return buf;
}

// Applies an entry: the car's save file first, then the profile values. On failure it returns
// before any value is set, and saving the preferences is left to Recover.
bool Complete(const std::string& dataDir, const PurchaseJournal::Entry& e, std::string& error) {
    std::string folder;
    if (!JoinDataPath(dataDir, {e.folder, e.car}, folder, error) || !EnsureFolder(folder, error))
        return false;
    const std::string file = folder + "/" + e.car + "_Save.txt";
    VehicleData record;
    record.name = e.car;
    if (!record.FromJson(e.record, error)) return false;
    std::string now;
    std::string ignored;
    // A file that already holds the bought record is not rewritten; one that can't be read counts
    // as different.
    if (!ReadWholeFile(file, now, ignored) || now != VehicleSaveFile::Encode(record))
        if (!VehicleSaveFile::Write(file, record, error)) return false;
    for (const auto& [key, value] : e.values) PlayerPrefs::SetInt(key, value);
    return true;
}

}  // namespace

std::string PurchaseJournal::Encode(const Entry& e) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [k, v] : e.values) values[k] = v;
    return nlohmann::json{{"folder", e.folder}, {"car", e.car}, {"record", e.record}, {"values", values}}
        .dump();
}

bool PurchaseJournal::Decode(const std::string& bytes, Entry& out, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // check below.
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    Entry e;
    auto text = [&](const char* key, std::string& into) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        into = it->get<std::string>();
        return true;
    };
    if (!text("folder", e.folder) || !text("car", e.car) || !text("record", e.record)) {
        error = "folder, car or record missing";
        return false;
    }
    // Complete builds a folder and a file name from these two, so they are checked before anything
    // uses them.
    if (!IsSafePathName(e.folder) || !IsSafePathName(e.car)) {
        error = "a name that could leave the data folder";
        return false;
    }
    auto values = j.find("values");
    if (values == j.end() || !values->is_object()) {
        error = "no values";
        return false;
    }
    for (auto it = values->begin(); it != values->end(); ++it) {
        // The type is tested before the number is read, and the range is tested in 64 bits before
        // narrowing: 2147483648 is refused instead of wrapping.
        if (!IsPurchaseKey(it.key()) || !it->is_number_integer() || it->get<int64_t>() < 0 ||
            it->get<int64_t>() > INT32_MAX) {
            error = "value \"" + it.key() + "\" is not a purchase's";
            return false;
        }
        e.values.emplace_back(it.key(), static_cast<int>(it->get<int64_t>()));
    }
    VehicleData probe;
    if (!probe.FromJson(e.record, error)) return false;
    // Assigned last, so a refused journal leaves the caller's entry as it was.
    out = std::move(e);
    return true;
}

bool PurchaseJournal::Write(const std::string& dataDir, const Entry& entry, std::string& path,
                            std::string& error) {
    if (!JoinDataPath(dataDir, {NewName()}, path, error)) return false;
    return WriteFileAtomic(path, Encode(entry), error);
}

int PurchaseJournal::Recover(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    // The error_code forms report a folder that can't be listed through ec instead of throwing;
    // the loop then ends with the names found so far.
    for (auto it = fs::directory_iterator(dataDir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kPrefix, 0) == 0 && name.size() > std::char_traits<char>::length(kSuffix) &&
            name.compare(name.size() - std::char_traits<char>::length(kSuffix), std::string::npos, kSuffix) ==
                0)
            found.push_back(it->path().string());
    }
    // Order matters when journals share a key: if the older sets cash to 500 and the newer to 300,
    // 300 must be applied last.
    std::sort(found.begin(), found.end());
    int completed = 0;
    for (const std::string& path : found) {
        std::string bytes, error;
        Entry e;
        if (!ReadWholeFile(path, bytes, error) || !Decode(bytes, e, error)) {
            Log::Error("PurchaseJournal: " + path + " is not a purchase journal (" + error + "); set aside");
            // The new name no longer ends in the suffix, so later runs pass over it.
            fs::rename(path, path + ".bad", ec);
            continue;
        }
        if (!Complete(dataDir, e, error)) {
            Log::Error("PurchaseJournal: could not complete the purchase in " + path + ": " + error);
            // The journal stays in place, so the next Recover tries it again.
            continue;
        }
        Log::Warning("PurchaseJournal: completed a purchase for " + e.car + " that was cut short");
        // Counted even if the save below fails; the journal then remains and is completed again.
        ++completed;
        // Only once the profile file holds the values: otherwise the next start completes it again.
        if (PlayerPrefs::Save()) ::unlink(path.c_str());
    }
    return completed;
}
