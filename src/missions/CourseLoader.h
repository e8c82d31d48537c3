#pragma once
#include <string>
#include <vector>

#include "missions/CourseData.h"
#include "missions/ParkingData.h"

// Reads level files: stunt courses and parking levels. A fault fails the whole file with "<file>: <field>:
// <what was expected>".
class CourseLoader {
public:
    static bool LoadFile(const std::string& path, CourseData& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& file, CourseData& out, std::string& error);
    static bool LoadParkingFile(const std::string& path, ParkingData& out, std::string& error);
    static bool ParseParking(const std::string& text, const std::string& file, ParkingData& out,
                             std::string& error);

    // The content folder: $GAME_CONTENT_DIR when set, else the one the build was made with.
    static std::string ContentDir();
    // Every "*.json" of a folder, in file-name order.
    static std::vector<std::string> CourseFiles(const std::string& folder);
};
