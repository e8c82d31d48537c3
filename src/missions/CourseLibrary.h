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
    // The parking levels the same way; a level that fails to load keeps its slot with an empty name.
    static std::vector<ParkingData> LoadParkingFolder(std::vector<std::string>* errors = nullptr);

    // One course of a folder by its number: parsed alone, so playing a level never reads the others.
    // False (with the file and field in error) when there is no such file or it does not load.
    static bool LoadCourse(const std::string& folder, int index, CourseData& out, std::string& error);
    // One template per course file of a folder, each reading and building its file only when the level
    // is created. A file that fails to load is logged then and builds nothing (the template returns null).
    // The course numbered readAhead (the one about to be played) is read at once on a worker thread, while
    // its scene is built, and its template takes that read.
    static std::vector<platform::Template> LazyTemplates(const std::string& folder, int readAhead = -1);
};
