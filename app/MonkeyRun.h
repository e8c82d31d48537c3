#pragma once
#include "Options.h"
#include "platform/Engine.h"

// Parses "SEED:ACTIONS". False on anything else.
bool ParseMonkey(const std::string& spec, uint32_t& seed, long& actions);

// A headless player that presses random visible buttons and drives at random across every scene. After
// each action the balances must not be negative and "PlayerVehicleID" must name an owned car; the first
// failure is printed with the seed and the action's number. Returns 0 when every action passed.
int RunMonkey(platform::Engine& engine, const GameOptions& options);
