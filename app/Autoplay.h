#pragma once
#include <string>

#include "Options.h"
#include "platform/Engine.h"

// "stunts:N" or "megastunts:N" into a mode and a level; false for anything else.
bool ParseAutoplay(const std::string& spec, bool& mega, int& level);

// Plays one course headless as a player would: from the menu through the level grid into the level,
// starts the engine, lets the scripted driver take the car through the gates to the finish, then prints
// the gates passed, the time, the stars and the rewards. Exit code 0 only when the level was finished.
int RunAutoplay(platform::Engine& engine, const GameOptions& options);
