/*
 * Turns a settings file into a filled ServicesSettings, taking the fields one by one from its JSON
 * text. Load does the file reading and the logging, while FromJsonText only parses and reports a
 * refusal through its error argument, so it also works on text from elsewhere. Both start from the
 * struct's defaults and overwrite just the fields whose key is present with the expected type, so
 * a partial file is accepted without a message.
 */
#include "services/ServicesSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"
#include "platform/persist/AtomicFile.h"

namespace {
// The contains test has to come first: indexing a const JSON object with a key it lacks is
// undefined behaviour.
void Read(const nlohmann::json& j, const char* key, std::string& out) {
    if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
}
// Integers and fractions both pass, but a number in quotes does not: "RefreshTime": "5" leaves the
// default of 10 in place.
void Read(const nlohmann::json& j, const char* key, float& out) {
    if (j.contains(key) && j[key].is_number()) out = j[key].get<float>();
}
void Read(const nlohmann::json& j, const char* key, bool& out) {
    if (j.contains(key) && j[key].is_boolean()) out = j[key].get<bool>();
}
}  // namespace

ServicesSettings ServicesSettings::FromJsonText(const std::string& text, std::string* error) {
    ServicesSettings s;
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return s;
    }
    Read(j, "MaxSdkKey", s.MaxSdkKey);
    Read(j, "Max_InterstitialAdUnitId", s.Max_InterstitialAdUnitId);
    Read(j, "Max_RewardedAdUnitId", s.Max_RewardedAdUnitId);
    Read(j, "Max_RewardedInterstitialAdUnitId", s.Max_RewardedInterstitialAdUnitId);
    Read(j, "Max_BannerAdUnitId", s.Max_BannerAdUnitId);
    Read(j, "Max_CustomBannerAdUnitId", s.Max_CustomBannerAdUnitId);
    Read(j, "Max_AppOpenAdUnitID", s.Max_AppOpenAdUnitID);
    Read(j, "AdmobAPPID", s.AdmobAPPID);
    Read(j, "AdmobAPPOpenID", s.AdmobAPPOpenID);
    Read(j, "AdmobBannerID", s.AdmobBannerID);
    Read(j, "AdmobCustomBannerID", s.AdmobCustomBannerID);
    Read(j, "AdmobInterstitialID", s.AdmobInterstitialID);
    Read(j, "AdmobRewardedID", s.AdmobRewardedID);
    Read(j, "AdmobNativeID", s.AdmobNativeID);
    // Entries that are not strings are dropped and the rest close up: ["a", 3, "b"] gives two ids,
    // "a" and "b".
    if (j.contains("NativeID") && j["NativeID"].is_array())
        for (auto& id : j["NativeID"])
            if (id.is_string()) s.NativeID.push_back(id.get<std::string>());
    Read(j, "testBannerUnit", s.testBannerUnit);
    Read(j, "testInterstitialUnit", s.testInterstitialUnit);
    Read(j, "testRewardedUnit", s.testRewardedUnit);
    Read(j, "testAppOpenUnit", s.testAppOpenUnit);
    Read(j, "testNativeUnit", s.testNativeUnit);
    // The type may be given by name or by integer; other values leave the default, LiveAds.
    if (j.contains("adsType")) {
        const auto& t = j["adsType"];
        if ((t.is_string() && t == "TestAds") || (t.is_number_integer() && t == 0))
            s.adsType = AdsType::TestAds;
        if ((t.is_string() && t == "LiveAds") || (t.is_number_integer() && t == 1))
            s.adsType = AdsType::LiveAds;
    }
    Read(j, "adDelayInterTime", s.adDelayInterTime);
    Read(j, "RefreshTime", s.RefreshTime);
    Read(j, "appOpen", s.appOpen);
    Read(j, "ScreenChangeBool", s.ScreenChangeBool);
    Read(j, "attributionAppKey", s.attributionAppKey);
    // The index moves on strings only, so valid entries fill the six slots from the front. Further
    // ones are ignored and unused slots stay empty.
    if (j.contains("keystores") && j["keystores"].is_array()) {
        size_t i = 0;
        for (auto& a : j["keystores"])
            if (a.is_string() && i < s.keystores.size()) s.keystores[i++] = a.get<std::string>();
    }
    Read(j, "resourceDir", s.resourceDir);
    Read(j, "adNetworksFile", s.adNetworksFile);
    return s;
}

ServicesSettings ServicesSettings::Load(const std::string& path) {
    std::string text, error;
    bool missing = false;
    if (!platform::persist::ReadWholeFile(path, text, error, &missing)) {
        platform::Log::Error(missing ? std::string("Services settings file missing; adverts stay off")
                                     : "Services settings file unreadable (" + error + "); adverts stay off");
        return {};
    }
    // FromJsonText writes error only when it refuses the text, which is what the check below goes
    // by.
    ServicesSettings s = FromJsonText(text, &error);
    if (!error.empty())
        platform::Log::Error("Services settings file ignored (" + error + "); adverts stay off");
    return s;
}
