#include "services/ANRHandler.h"

#include "platform/Log.h"
#include "sdk/watchdog/Watchdog.h"

using namespace platform;

void ANRHandler::AnalyseANRThreads() {
    storeData = StoreData::Load(resourceDir, "StoreData");
    if (!storeData) {
        Log::Error("'storeData' not found, ANR-Threads will not be analysed.");
        return;
    }
    for (const std::string& alias : keystores) {
        if (alias.empty() || alias != storeData->keystoreAlias) continue;
        // The desktop build runs its own watchdog thread where the phone build would load the plugin.
        sdk::watchdog::Watchdog::Create();
        pluginClass = true;
        sdk::watchdog::Watchdog::Start();
        Log::Info(Str("STORE MATCHED = ", alias));
    }
}

void ANRHandler::Shutdown() {
    if (!pluginClass) return;
    sdk::watchdog::Watchdog::Stop();
    pluginClass = false;
}
