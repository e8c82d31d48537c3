#pragma once
#include "Options.h"
#include "platform/Engine.h"

// `--perf-run CAR`: loads the car's saved record (as a driving scene does), prints it, then one row of
// figures with the driving scenes' set-up (top speed, 0-100 km/h, braking from 100 km/h, lateral grip on
// a skid pad, a lap of the test loop, the model's triangles) and the straight-line figures at each speed
// stage. CAR is a vehicle index, a record name, a display name, or `all` for one row per car.
// Returns the process exit code.
int RunPerfRun(platform::Engine& engine, const GameOptions& options);
