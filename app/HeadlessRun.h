#pragma once
#include "Options.h"
#include "platform/Engine.h"

// Runs the game on the simulated clock (60 frames per simulated second) and prints each scene change
// with its game time. Returns the process exit code.
int RunHeadless(platform::Engine& engine, const GameOptions& options);
