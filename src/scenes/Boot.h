#pragma once
#include <string>

#include "platform/Engine.h"
#include "scenes/GameScenes.h"

namespace scenes {

struct BootOptions {
    std::string dataDir;    // required: the persistent data folder (created if missing)
    bool logToFile = true;  // game.log in the data folder
    std::string firstScene = scenes::kSplash;
};

// The data folder used when none is given: $XDG_DATA_HOME/drivegame, else ~/.local/share/drivegame.
std::string DefaultDataDir();

// Prepares a run on the given engine: data folder, log file, player profile, scenes, first scene.
// Returns false (with the reason logged) only when the data folder cannot be made.
bool Boot(platform::Engine& engine, const BootOptions& options);

// Closes what Boot opened (the profile store). Safe to call twice.
void Shutdown();

}  // namespace scenes
