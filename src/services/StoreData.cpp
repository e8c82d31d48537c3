#include "services/StoreData.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

std::optional<StoreData> StoreData::Load(const std::string& dir, const std::string& name) {
    std::ifstream in(std::filesystem::path(dir) / (name + ".json"));
    if (!in) return std::nullopt;
    std::stringstream buf;
    buf << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(buf.str(), nullptr, false);
    if (!j.is_object() || !j.contains("keystoreAlias") || !j["keystoreAlias"].is_string())
        return std::nullopt;
    return StoreData{j["keystoreAlias"].get<std::string>()};
}
