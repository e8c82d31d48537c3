#pragma once
#include <optional>
#include <string>

// The build's resource record naming the keystore alias it was signed with.
struct StoreData {
    std::string keystoreAlias;

    // Reads "<dir>/<name>.json"; none when the record is missing or unreadable.
    static std::optional<StoreData> Load(const std::string& dir, const std::string& name);
};
