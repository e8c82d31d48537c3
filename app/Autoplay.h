#pragma once
#include <string>

#include "AutoplayRun.h"
#include "Options.h"
#include "platform/Engine.h"

// "stunts:N", "megastunts:N" or "parking:N" into a mode and a level; false for anything else.
bool ParseAutoplay(const std::string& spec, std::string& mode, int& level);

// Plays one course headless as a player would: from the menu through the level grid into the level,
// starts the engine, lets the scripted driver take the car through the gates to the finish, then prints
// the gates passed, the time, the stars and the rewards. Exit code 0 only when the level was finished.
int RunAutoplay(platform::Engine& engine, const GameOptions& options);

// Parks in level N headless as a player would: from the menu through the parking grid into the level
// (a locked level through its watch-a-video button), starts the engine, lets the scripted parker drive
// into the bay and hold there until the gauge is full, then prints the manoeuvres and the rewards.
// Exit code 0 only when the level was completed; 1 with the reason otherwise.
int RunParkingAutoplay(AutoplayRun& run, int level);
