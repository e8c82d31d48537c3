#pragma once
#include <nlohmann/json.hpp>

#include <string>

// Runs the game binary as a separate process on the data folder (`--perf-run CAR`), which switches the car
// on as a driving scene does, and returns the record it read back from the save file, plus its output.
struct SavedRecord {
    nlohmann::json record;  // null when the run printed none
    std::string output;
    int exitCode = -1;
    static SavedRecord Read(const std::string& dataDir, const std::string& car);
};
