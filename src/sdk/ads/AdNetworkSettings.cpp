/*
 * Reads the local networks' settings from JSON and makes the random draws that their behaviour
 * depends on. Load reads the file and passes its text to FromJsonText, which has ReadNetwork fill
 * one NetworkBehaviour per network. Each field is checked by itself, so one with a wrong type
 * keeps its default while the rest still apply. NetworkDice holds its own generator, so the order
 * of its calls decides the results.
 */
#include "sdk/ads/AdNetworkSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"
#include "platform/persist/AtomicFile.h"

namespace sdk::ads {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;

const char* FormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MRec:
            return "MRec";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::Native:
            return "Native";
    }
    return "?";
}

double NetworkBehaviour::FillFor(AdFormat format) const {
    // An entry wins by being present, even at 0: with fillRate 1 and "Banner" set to 0, banners do
    // not fill and the other formats do.
    auto it = formatFillRate.find(FormatKey(format));
    return it != formatFillRate.end() ? it->second : fillRate;
}

namespace {
// Returns the fallback for a missing, non-numeric, negative or non-finite value, so a bad delay
// cannot make a callback due in the past. The revenue figure goes through the same check.
double Seconds(const nlohmann::json& j, const char* key, double fallback) {
    if (!j.contains(key) || !j[key].is_number()) return fallback;
    double v = j[key].get<double>();
    return std::isfinite(v) && v >= 0 ? v : fallback;
}
// Out-of-range chances are pulled to the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
double Chance(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0;
}

NetworkBehaviour ReadNetwork(const nlohmann::json& j) {
    NetworkBehaviour b;
    if (!j.is_object()) return b;
    if (j.contains("fillRate") && j["fillRate"].is_number()) b.fillRate = Chance(j["fillRate"].get<double>());
    if (j.contains("formatFillRate") && j["formatFillRate"].is_object())
        for (auto& [k, v] : j["formatFillRate"].items())
            if (v.is_number()) b.formatFillRate[k] = Chance(v.get<double>());
    b.loadLatency = Seconds(j, "loadLatency", b.loadLatency);
    b.initLatency = Seconds(j, "initLatency", b.initLatency);
    b.rewardedSeconds = Seconds(j, "rewardedSeconds", b.rewardedSeconds);
    b.interstitialCloseDelay = Seconds(j, "interstitialCloseDelay", b.interstitialCloseDelay);
    b.bannerRefreshSeconds = Seconds(j, "bannerRefreshSeconds", b.bannerRefreshSeconds);
    b.revenuePerImpression = Seconds(j, "revenuePerImpression", b.revenuePerImpression);
    if (j.contains("displayFailRate") && j["displayFailRate"].is_number())
        b.displayFailRate = std::clamp(j["displayFailRate"].get<double>(), 0.0, 1.0);
    if (j.contains("failureCode") && j["failureCode"].is_string()) b.failureCode = j["failureCode"];
    if (j.contains("initThrows") && j["initThrows"].is_boolean()) b.initThrows = j["initThrows"];
    if (j.contains("duplicateRewardEvent") && j["duplicateRewardEvent"].is_boolean())
        b.duplicateRewardEvent = j["duplicateRewardEvent"];
    return b;
}
}  // namespace

AdNetworkSettings AdNetworkSettings::FromJsonText(const std::string& text, std::string* error) {
    AdNetworkSettings s;
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return s;
    }
    // A negative or fractional seed is passed over and the default of 1 stays.
    if (j.contains("seed") && j["seed"].is_number_unsigned()) s.seed = j["seed"].get<uint32_t>();
    if (j.contains("mediation")) s.mediation = ReadNetwork(j["mediation"]);
    if (j.contains("direct")) s.direct = ReadNetwork(j["direct"]);
    return s;
}

AdNetworkSettings AdNetworkSettings::Load(const std::string& path) {
    std::string text, error;
    bool missing = false;
    if (!platform::persist::ReadWholeFile(path, text, error, &missing)) {
        if (!missing) Log::Error("Ad network settings unreadable (" + error + "); using defaults");
        return {};
    }
    AdNetworkSettings s = FromJsonText(text, &error);
    if (!error.empty()) Log::Error(Str("Ad network settings ignored (", error, "); using defaults"));
    return s;
}

bool NetworkDice::Roll(double probability) {
    // Certain outcomes return without a draw, so moving a chance from 1 to 0.5 also shifts the
    // results of later rolls.
    if (probability >= 1.0) return true;
    if (probability <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < probability;
}

// Both bounds of the distribution are inclusive, so a count of 3 gives 0, 1 or 2. A count of 0
// gives 0 as well, so the caller must have at least one element to index.
int NetworkDice::Pick(int count) {
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(rng_);
}

}  // namespace sdk::ads
