#pragma once
#include <string>

#include "garage/VehicleData.h"

// A record's save file: the record's JSON as one binary string record.
class VehicleSaveFile {
public:
    static std::string Encode(const VehicleData& data);
    // Reads a whole file's bytes over data; on any fault data is left as it was.
    static bool Decode(const std::string& bytes, VehicleData& data, std::string& error);

    // Written through a temporary file renamed into place.
    static bool Write(const std::string& path, const VehicleData& data, std::string& error);
    static bool Read(const std::string& path, VehicleData& data, std::string& error);
};
