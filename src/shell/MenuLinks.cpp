/*
 * Builds the menu's two addresses in layers. Load starts from the built-in defaults and sends the
 * result through LoadFile for the content folder, then the data folder. Each file replaces only
 * the keys for which it holds a web address, so the data folder has the last word key by key.
 */
#include "shell/MenuLinks.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/persist/AtomicFile.h"

using namespace platform;

namespace {
bool IsWebAddress(const std::string& s) {
    return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0;
}

void Take(const nlohmann::json& j, const char* key, std::string& into, const std::string& path) {
    // An absent key is normal and stays silent; a present but unusable one is logged below.
    if (!j.contains(key)) return;
    const auto& v = j[key];
    if (v.is_string() && IsWebAddress(v.get<std::string>())) {
        into = v.get<std::string>();
        return;
    }
    Log::Error(Str("MenuLinks: ", key, " in ", path, " is not a web address, keeping ", into));
}
}  // namespace

MenuLinks MenuLinks::Defaults() {
    return {"https://play.example.com/store/apps/details?id=com.example.drivegame",
            "https://www.example.com/drivegame/privacy"};
}

MenuLinks MenuLinks::LoadFile(const std::string& path, const MenuLinks& base) {
    MenuLinks out = base;
    std::string text, error;
    bool missing = false;
    if (!platform::persist::ReadWholeFile(path, text, error, &missing)) {
        if (!missing) Log::Error("MenuLinks: " + error + ", ignored");
        return out;
    }
    // With exceptions switched off, malformed text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("MenuLinks: " + path + " is not a JSON object, ignored");
        return out;
    }
    Take(j, "storePage", out.storePage, path);
    Take(j, "privacyNotice", out.privacyNotice, path);
    return out;
}

MenuLinks MenuLinks::Load(const std::string& dataDir, const std::string& contentDir) {
    MenuLinks links = Defaults();
    // Without this check an empty folder name would give "/menu_links.json" at the file system
    // root.
    if (!contentDir.empty()) links = LoadFile(contentDir + "/menu_links.json", links);
    if (!dataDir.empty()) links = LoadFile(dataDir + "/menu_links.json", links);
    return links;
}
