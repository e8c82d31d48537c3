#pragma once
#include <array>
#include <string>
#include <vector>

#include "services/AdsType.h"

// Everything the kept services object is built from: unit ids, keys and scene values. Loaded from a
// JSON file; none of these values is written in code.
struct ServicesSettings {
    // Mediation network.
    std::string MaxSdkKey;
    std::string Max_InterstitialAdUnitId;
    std::string Max_RewardedAdUnitId;
    std::string Max_RewardedInterstitialAdUnitId;
    std::string Max_BannerAdUnitId;
    std::string Max_CustomBannerAdUnitId;
    std::string Max_AppOpenAdUnitID;
    // Direct network.
    std::string AdmobAPPID;
    std::string AdmobAPPOpenID;
    std::string AdmobBannerID;
    std::string AdmobCustomBannerID;
    std::string AdmobInterstitialID;
    std::string AdmobRewardedID;
    std::string AdmobNativeID;
    std::vector<std::string> NativeID;
    // The direct network's published test units, used when adsType is TestAds.
    std::string testBannerUnit;
    std::string testInterstitialUnit;
    std::string testRewardedUnit;
    std::string testAppOpenUnit;
    std::string testNativeUnit;
    AdsType adsType = AdsType::LiveAds;
    // Scene values of the ad manager.
    float adDelayInterTime = 10;
    float RefreshTime = 10;
    bool appOpen = true;
    bool ScreenChangeBool = false;
    // Attribution SDK key (16 lowercase hex characters).
    std::string attributionAppKey;
    // Signing aliases for which the ANR watchdog runs, and where the build's StoreData record lives.
    std::array<std::string, 6> keystores;
    std::string resourceDir;
    // The local networks' behaviour file; empty: "ad_networks.json" in the data folder.
    std::string adNetworksFile;
    // The remote-configuration service's own shipped answer (empty: none, the rules' defaults apply).
    std::string remoteConfigShippedFile;

    // Reads the settings file. A missing or malformed file gives empty settings and logs why.
    static ServicesSettings Load(const std::string& path);
    static ServicesSettings FromJsonText(const std::string& text, std::string* error);
};
