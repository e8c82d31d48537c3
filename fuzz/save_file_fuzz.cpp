// Feeds arbitrary bytes to the save-file reader. A refused file must leave the record exactly as it was;
// an accepted one must write back to a file that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "garage/VehicleData.h"
#include "garage/VehicleSaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    VehicleData record;
    record.VehicleName = "Fuzz";
    record.price = 7;
    const std::string before = record.ToJson();

    std::string error;
    if (!VehicleSaveFile::Decode(bytes, record, error)) {
        if (error.empty() || record.ToJson() != before) __builtin_trap();
    } else {
        VehicleData again;
        std::string error2;
        if (!VehicleSaveFile::Decode(VehicleSaveFile::Encode(record), again, error2)) __builtin_trap();
        if (again.ToJson() != record.ToJson()) __builtin_trap();
    }

    // The same bytes as a bare JSON text.
    VehicleData direct;
    const std::string directBefore = direct.ToJson();
    if (!direct.FromJson(bytes, error) && direct.ToJson() != directBefore) __builtin_trap();
    return 0;
}
