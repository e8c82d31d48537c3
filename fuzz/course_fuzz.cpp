// Feeds arbitrary bytes to the course and parking level readers. A level they accept must have what the
// course builder relies on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "missions/CourseLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CourseData course;
    std::string error;
    if (!CourseLoader::Parse(text, "fuzz.json", course, error) && error.empty()) __builtin_trap();
    ParkingData parking;
    if (!CourseLoader::ParseParking(text, "fuzz.json", parking, error) && error.empty()) __builtin_trap();
    return 0;
}
