#pragma once
#include "Options.h"
#include "platform/Engine.h"

// `--perf-run CAR`: loads the car's saved record (as a driving scene does), prints it, then measures its
// 0-100 km/h time, top speed and braking distance from 100 km/h at each speed stage on a flat straight.
// CAR is a vehicle index, a record name or a display name. Returns the process exit code.
int RunPerfRun(platform::Engine& engine, const GameOptions& options);
