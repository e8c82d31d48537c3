/*
 * Starts the attribution SDK when the component starts and turns paid ad events into impression
 * records for it. Callers go through the static Report, which finds the live component by the
 * shared instance pointer; Start sets that pointer and OnDestroy clears it. The appKey has to be
 * filled in before Start, because initialisation uses it at once.
 */
#include "services/UIManagerScript.h"

#include "platform/Log.h"
#include "sdk/attribution/AttributionSdk.h"

using namespace platform;
using namespace sdk::attribution;

UIManagerScript* UIManagerScript::instance = nullptr;

void UIManagerScript::Start() {
    instance = this;
    Initialise();
}

void UIManagerScript::OnDestroy() {
    // A later component may have taken over the pointer, so only its current holder clears it.
    if (instance == this) instance = nullptr;
}

void UIManagerScript::Initialise() {
    Log::Info("Attribution: initialising");
    SdkConfiguration config;
    config.debugMode = false;
    config.logging = true;
    config.privacyFlags = false;
    config.authorisationWaitInterval = 0;
    config.onAttribution = [](int errorCode, const std::map<std::string, std::string>* data) {
        if (errorCode != 0) {
            Log::Info(Str("Attribution error: ", errorCode));
            return;
        }
        std::string text;
        if (data)
            for (const auto& [k, v] : *data) text += (text.empty() ? "" : ", ") + k + ": " + v;
        Log::Info(Str("Attribution data: {", text, "}"));
    };
    config.onInitCompleted = [](int code) { Log::Info(Str("Attribution initialised with code ", code)); };
    AttributionSdk::PreInit(appKey);
    AttributionSdk::Init(appKey, config, RemoteConfigSettings{true});
}

// Matching is exact and case-sensitive: "Banner" gives 5, while "banner" or an unlisted name gives
// 0.
int UIManagerScript::AdTypeFor(const std::string& type) {
    if (type == "Banner") return 5;
    if (type == "Inter") return 3;
    if (type == "Leader" || type == "MREC") return 8;
    if (type == "Rewarded") return 4;
    return 0;
}

void UIManagerScript::trackAdImpressionAdmob(const sdk::ads::AdValue& adValue, const std::string& type) {
    Log::Info(Str("Attribution: impression report (", type, ")"));
    ImpressionRecord r;
    r.adPlatform = "Admob";
    r.mediationPlatform = "none";
    r.adAppId = "";
    r.adUnitId = "";
    r.adType = AdTypeFor(type);
    // Micros per impression divided by 1000 are currency units per thousand impressions: 12000
    // micros is 0.012 a view, so 12.
    r.ecpm = static_cast<double>(adValue.valueMicros / 1000);
    r.currency = adValue.currencyCode;
    r.rendered = true;
    r.customProperties = {{"K1", std::string("V1")}, {"K2", std::string("V2")}, {"K3", 2}};
    r.checkId = "";
    AttributionSdk::TrackAdImpression(r);
}

void UIManagerScript::Report(const sdk::ads::AdValue& adValue, const std::string& type) {
    if (instance && instance->IsAlive()) {
        instance->trackAdImpressionAdmob(adValue, type);
        return;
    }
    Log::Error(Str("Attribution reporter missing; ", type, " impression dropped"));
}
