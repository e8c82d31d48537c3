#pragma once
#include <string>
#include <utility>
#include <vector>

// A purchase changes two files: the car's save file (what was bought) and the profile (what it cost).
// Before either is touched, the whole purchase is written down in a journal file of its own; the
// journal goes once the profile holds the new values. A journal found at start belongs to a purchase
// cut short, and is completed: the save file gets the bought record and the profile the new values. So
// a purchase is either whole (charged and saved) or, when the journal itself was not yet written, absent.
class PurchaseJournal {
public:
    struct Entry {
        std::string folder;  // the save folder under the data folder ("VehiclesData")
        std::string car;     // the record's name: names its folder and file
        std::string record;  // the record after the purchase, as its save file's JSON
        std::vector<std::pair<std::string, int>> values;  // profile values after the purchase
    };

    // Writes a journal (synced) into the data folder; its path in `path`.
    static bool Write(const std::string& dataDir, const Entry& entry, std::string& path, std::string& error);
    // Completes every journal left in the data folder, oldest first, then removes it once the profile
    // file has its values. Returns how many were completed.
    static int Recover(const std::string& dataDir);

    static std::string Encode(const Entry& entry);
    // Refuses anything that is not a journal this game writes: unsafe names, keys other than the
    // purchase keys, negative values, a record that does not read.
    static bool Decode(const std::string& bytes, Entry& entry, std::string& error);
};
