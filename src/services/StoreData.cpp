/*
 * Reads one small JSON record and returns its alias, folding each kind of failure into an empty
 * optional without logging.
 */
#include "services/StoreData.h"

#include "platform/persist/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

std::optional<StoreData> StoreData::Load(const std::string& dir, const std::string& name) {
    std::string text, error;
    if (!platform::persist::ReadWholeFile((std::filesystem::path(dir) / (name + ".json")).string(), text,
                                          error))
        return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Text that failed to parse is a discarded value, not an object, so it ends here too.
    if (!j.is_object() || !j.contains("keystoreAlias") || !j["keystoreAlias"].is_string())
        return std::nullopt;
    return StoreData{j["keystoreAlias"].get<std::string>()};
}
