#pragma once
#include <string>

#include "garage/CatalogueEntries.h"

// Reads and checks the catalogue files (cars, colours, wheels, tyres, vinyls). Any fault fails the whole
// load with the file and the field named: a half catalogue is never used.
class CatalogueLoader {
public:
    // The content folder: $GAME_CONTENT_DIR when set, else the folder the build was made with.
    static std::string ContentDir();
    static bool Load(const std::string& contentDir, CatalogueEntries& out, std::string& error);

    static const std::array<const char*, 9>& ColourKeys();
};
