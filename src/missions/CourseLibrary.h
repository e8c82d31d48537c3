#pragma once
#include <string>
#include <vector>

#include "missions/CourseData.h"
#include "missions/ParkingData.h"
#include "platform/GameObject.h"

// The levels shipped in content/levels: ten stunt, ten mega-ramp and twenty-five parking levels, one file
// each, in file-name order.
class CourseLibrary {
public:
    static const char* const kStuntsFolder;     // "levels/stunts"
    static const char* const kMegaRampsFolder;  // "levels/megaramps"
    static const char* const kParkingFolder;    // "levels/parking"

    // Every course file of a folder under the content folder. A file that fails to load is logged
    // with its path and field and leaves an empty slot, so the other levels keep their numbers.
    static std::vector<CourseData> LoadFolder(const std::string& folder,
                                              std::vector<std::string>* errors = nullptr);
    static std::vector<platform::Template> Templates(const std::vector<CourseData>& courses);
    // The parking levels the same way; a level that fails to load keeps its slot with an empty name.
    static std::vector<ParkingData> LoadParkingFolder(std::vector<std::string>* errors = nullptr);
};
