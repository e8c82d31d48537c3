#pragma once
#include <string>

// The two addresses the menu opens: the game's store page and its privacy notice. They come from
// menu_links.json in the data folder when present, else from the shipped content, else built-in defaults.
struct MenuLinks {
    std::string storePage;
    std::string privacyNotice;

    static MenuLinks Defaults();
    static MenuLinks Load(const std::string& dataDir, const std::string& contentDir);
    // Reads one file over base: keys that are missing, not text or not web addresses keep base's value.
    static MenuLinks LoadFile(const std::string& path, const MenuLinks& base);
};
