#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Attribute records sent with the remote-configuration fetch; the game fills in nothing.
struct userAttributes {
    bool expansionFlag = false;
};
struct appAttributes {
    int32_t level = 0;
    int32_t score = 0;
    std::string appVersion;
};
struct filterAttributes {
    std::vector<std::string> key;
    std::vector<std::string> type;
    std::vector<std::string> schemaId;
};
