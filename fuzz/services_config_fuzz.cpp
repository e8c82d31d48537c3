// Feeds arbitrary bytes to every parser of the services' outside files: the ad networks' behaviour
// file, the services settings and the remote-configuration answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "services/ServicesSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    sdk::ads::AdNetworkSettings networks = sdk::ads::AdNetworkSettings::FromJsonText(text, &error);
    for (double chance :
         {networks.mediation.fillRate, networks.direct.fillRate, networks.direct.displayFailRate})
        if (!(chance >= 0 && chance <= 1)) __builtin_trap();
    ServicesSettings::FromJsonText(text, &error);
    nlohmann::json settings;
    std::string assignment, why;
    if (sdk::remoteconfig::RemoteConfigService::ParseDocument(text, settings, assignment, why) &&
        !settings.is_object())
        __builtin_trap();
    return 0;
}
