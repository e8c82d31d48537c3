/*
 * Turns a record into the bytes of its save file and back. Write goes through Encode and Read
 * through Decode, so a change to one side's layout needs the same change in the other.
 */
#include "garage/VehicleSaveFile.h"

#include "platform/persist/AtomicFile.h"
#include "platform/persist/StringRecord.h"

using namespace platform::persist;

std::string VehicleSaveFile::Encode(const VehicleData& data) {
    return EncodeStringRecord(data.ToJson());
}

bool VehicleSaveFile::Decode(const std::string& bytes, VehicleData& data, std::string& error) {
    std::string text;
    if (!DecodeStringRecord(bytes, text, error)) return false;
    // Reached only once the string record has decoded.
    return data.FromJson(text, error);
}

bool VehicleSaveFile::Write(const std::string& path, const VehicleData& data, std::string& error) {
    return WriteFileAtomic(path, Encode(data), error);
}

bool VehicleSaveFile::Read(const std::string& path, VehicleData& data, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    return Decode(bytes, data, error);
}
