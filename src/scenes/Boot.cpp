/*
 * Chooses the data folder, brings the engine to its first scene and closes the stores at the end.
 * The order in Boot matters: the folder must exist before the log and profile are opened in it,
 * the profile opens before purchases are recovered, and the scenes are registered before one is
 * loaded by name.
 */
#include "scenes/Boot.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/PurchaseJournal.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "scenes/GameScenes.h"

using namespace platform;

namespace scenes {

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset; joined as it is, it would give the relative path
    // "drivegame" in the working directory.
    if (xdg && *xdg) return (std::filesystem::path(xdg) / "drivegame").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (std::filesystem::path(home) / ".local" / "share" / "drivegame").string();
    return (std::filesystem::temp_directory_path() / "drivegame").string();
}

bool Boot(Engine& engine, const BootOptions& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        Log::Error(Str("Boot: cannot use the data folder ", options.dataDir, ": ", ec.message()));
        // Nothing has been opened yet, so a failed start leaves nothing to close.
        return false;
    }
    // Off the game thread while the profile opens and the splash runs; the menu takes it.
    CatalogueHolder::Prepare(CatalogueLoader::ContentDir());
    engine.SetDataDir(options.dataDir);
    if (options.logToFile) Log::SetFile((std::filesystem::path(options.dataDir) / "game.log").string());
    PlayerPrefs::Open((std::filesystem::path(options.dataDir) / "profile.db").string());
    PurchaseJournal::Recover(options.dataDir);  // a purchase a crash cut short is completed first
    RegisterGameScenes(engine);
    engine.LoadScene(options.firstScene);
    return true;
}

void Shutdown() {
    CatalogueHolder::DropPrepared();
    PlayerPrefs::Close();
    Log::SetFile("");
}

}  // namespace scenes
