/*
 * Starts the attribution SDK asynchronously and appends each advert impression as one JSON line.
 * Init decides the result at once but posts the state change and callbacks to the main loop queue,
 * so IsInitialized stays false until that task runs. All state sits in one AttributionState, whose
 * epoch ties a queued task to the run that posted it.
 */
#include "sdk/attribution/AttributionSdk.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/persist/AppendFile.h"
#include "sdk/MainLoopQueue.h"

namespace sdk::attribution {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;
namespace {
struct AttributionState {
    std::string appKey;
    bool preInitialised = false;
    bool initialized = false;
    // Raised by each Reset; a queued Init whose captured value differs does nothing.
    unsigned epoch = 0;
    std::string file;
};
AttributionState& S() {
    static AttributionState s;
    return s;
}
}  // namespace

void AttributionSdk::PreInit(const std::string& appKey) {
    S().appKey = appKey;
    S().preInitialised = true;
}

void AttributionSdk::Init(const std::string& appKey, const SdkConfiguration& config,
                          const RemoteConfigSettings&) {
    // Replaces the key from PreInit, even with an empty one, which then gives code 1.
    S().appKey = appKey;
    // 0: started; 1: no key, the SDK stays idle.
    const int code = appKey.empty() ? 1 : 0;
    const unsigned epoch = S().epoch;
    // The callbacks are copied because the caller's config may be gone when the task runs.
    auto onInit = config.onInitCompleted;
    auto onAttribution = config.onAttribution;
    sdk::MainLoopQueue::Post([epoch, code, onInit, onAttribution] {
        if (S().epoch != epoch) return;
        // Set before onInit so that the callback already sees the new state.
        S().initialized = code == 0;
        if (onInit) onInit(code);
        if (code == 0 && onAttribution) {
            // The map lives for this call alone; a callback that keeps the data must copy it.
            const std::map<std::string, std::string> organic{{"network", "Organic"}, {"campaign", ""}};
            onAttribution(0, &organic);
        }
    });
}

bool AttributionSdk::IsInitialized() {
    return S().initialized;
}

void AttributionSdk::SetOutputFile(const std::string& path) {
    S().file = path;
}

std::string AttributionSdk::OutputFile() {
    if (!S().file.empty()) return S().file;
    std::string dir = Engine::HasInstance() ? Engine::Get().dataDir() : std::string();
    return (std::filesystem::path(dir.empty() ? "." : dir) / kFileName).string();
}

void AttributionSdk::TrackAdImpression(const ImpressionRecord& r) {
    nlohmann::ordered_json j;
    j["time"] = Engine::HasInstance() ? Engine::Get().realtimeSinceStartup() : 0.0;
    j["adPlatform"] = r.adPlatform;
    j["mediationPlatform"] = r.mediationPlatform;
    j["adAppId"] = r.adAppId;
    j["adUnitId"] = r.adUnitId;
    j["adType"] = r.adType;
    j["ecpm"] = r.ecpm;
    j["currency"] = r.currency;
    j["rendered"] = r.rendered;
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    for (const auto& prop : r.customProperties)
        std::visit([&](const auto& x) { props[prop.first] = x; }, prop.second);
    j["customProperties"] = props;
    j["checkId"] = r.checkId;
    std::string error;
    if (!platform::persist::AppendToFile(OutputFile(), j.dump() + '\n', error))
        Log::Error("Attribution: cannot write the impression file: " + error);
}

void AttributionSdk::Reset() {
    // The epoch is carried over the wipe. If it fell back to 0, an Init queued at epoch 0 would
    // still pass the check after the Reset.
    const unsigned epoch = S().epoch + 1;
    S() = AttributionState{};
    S().epoch = epoch;
}

}  // namespace sdk::attribution
