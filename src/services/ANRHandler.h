#pragma once
#include <array>
#include <optional>
#include <string>

#include "services/StoreData.h"

// Decides at start-up whether this build may run the ANR watchdog (its signing alias is one of ours)
// and starts it.
class ANRHandler {
public:
    std::optional<StoreData> storeData;
    bool pluginClass = false;  // the watchdog plugin was created
    std::array<std::string, 6> keystores;
    // Folder holding the build's resource records ("StoreData.json").
    std::string resourceDir;

    void AnalyseANRThreads();
    // Stops the watchdog this handler started, if any.
    void Shutdown();
};
