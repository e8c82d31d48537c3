#pragma once
#include <string>

#include "city/CityData.h"

// Reads the city's content file. A fault fails the whole file with "<file>: <field>: <what was expected>".
class CityLoader {
public:
    static constexpr const char* kCityFile = "city/city.json";

    static bool LoadFile(const std::string& path, CityData& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& file, CityData& out, std::string& error);
    // The shipped city under the content folder.
    static std::string ShippedPath();
};
