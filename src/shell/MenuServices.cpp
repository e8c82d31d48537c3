/*
 * Forwards menu requests to the game's services and decides what happens when one is absent.
 * Advert and analytics calls look up the service's instance on each call, so a service that
 * registers later is picked up without any setup here. Tween calls check the target object first.
 * Shop queries return an empty optional in place of a made-up number.
 */
#include "shell/MenuServices.h"

#include "garage/Garage_Customization.h"
#include "garage/OwnedCars.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Quality.h"
#include "platform/Toast.h"
#include "platform/Tween.h"
#include "platform/vehicle/ControlScheme.h"
#include "services/AdManager.h"
#include "services/AdmobBanner.h"
#include "services/AnalyticsManager.h"
#include "services/NativeBanner.h"

using namespace platform;

namespace menu_services {

namespace {
void Missing(const std::string& what) {
    Log::Info("MenuServices: " + what + " (service not present)");
}
}  // namespace

void ShowToast(const std::string& text, double seconds, bool top) {
    Toast::Show(text, seconds, top ? ToastPosition::Top : ToastPosition::Bottom);
}

int RestartTweens(GameObject* root) {
    if (!root) return 0;
    // The result is the number of entries RestartAll returned, and 0 for a null root.
    return static_cast<int>(Tween::RestartAll(root).size());
}

void RestartTween(GameObject* target) {
    if (!target) return;
    // An object without a tween is left alone silently, unlike in the two callback functions
    // below, where the caller would wait for something that cannot happen.
    if (auto* t = target->GetComponent<Tween>()) t->Restart();
}

void RestartTweenById(GameObject* target, const std::string& id) {
    if (target) Tween::RestartById(target, id);
}

void OnTweenComplete(GameObject* target, std::function<void()> fn) {
    auto* t = target ? target->GetComponent<Tween>() : nullptr;
    // On this path fn is dropped and not run. A caller that finishes its closing step inside fn
    // must not count on it when the target has no tween.
    if (!t) {
        Log::Error("MenuServices: no animation on " + (target ? target->name : std::string("nothing")));
        return;
    }
    // The callback is added beside those already registered, and nothing here takes it off again.
    t->onComplete.Add(std::move(fn));
}

void OnTweenStart(GameObject* target, std::function<void()> fn) {
    auto* t = target ? target->GetComponent<Tween>() : nullptr;
    if (!t) {
        Log::Error("MenuServices: no animation on " + (target ? target->name : std::string("nothing")));
        return;
    }
    t->onStart.Add(std::move(fn));
}

void SetMixerDecibels(const std::string& parameter, float db) {
    // A refused parameter leaves only this log entry; the caller gets no result to check.
    if (!AudioMixer::Main().SetFloat(parameter, db))
        Log::Error(Str("MenuServices: mixer refused ", parameter, " = ", db, " dB"));
}
void UnPauseAudio() {
    AudioListener::SetPause(false);
}
void SetQualityLevel(int level) {
    QualitySettings::SetQualityLevel(level, true);
}
void SetAntiAliasing(int samples) {
    QualitySettings::SetAntiAliasing(samples);
}

void SetMobileControlMode(int mode) {
    VehicleSettings::SetMobileControlMode(mode);
}
int MobileControlMode() {
    return static_cast<int>(VehicleSettings::mobileControlMode());
}

void ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    if (AdManager::instance) {
        // Both callbacks are moved into the manager, so they must not be used here afterwards.
        AdManager::instance->ShowRewardedAd(std::move(success), std::move(fail));
        return;
    }
    // No ad manager in this run: no video can be shown, the contract's failure path at once.
    Missing("rewarded video");
    // This runs before ShowRewardedAd returns, so a caller must have its state ready before it
    // asks for a video. The test is needed because calling an empty std::function throws.
    if (fail) fail();
}
void ShowMaxInterstial() {
    if (AdManager::instance)
        AdManager::instance->ShowMaxInterstial();
    else
        Missing("interstitial (mediation)");
}
void ShowAdmobInterstial() {
    if (AdManager::instance)
        AdManager::instance->ShowAdmobInterstial();
    else
        Missing("interstitial (direct)");
}
void BannerShow() {
    AdManager* m = AdManager::instance;
    if (!m) {
        Missing("bottom banner");
        return;
    }
    // The manager receives one flag for each banner source. A null admobBanner or Native counts as
    // not loaded, and the short-circuit keeps either from being dereferenced.
    m->BannerShow(m->MaxBannerBool, m->admobBanner && m->admobBanner->bool_Loaded,
                  m->Native && m->Native->nativeAdLoaded);
}
void HideCustomBanner() {
    // With no manager this returns without a log entry, unlike BannerShow.
    if (AdManager::instance) AdManager::instance->HideCustomBanner();
}
void AnalyticsMainMenu(const std::string& eventName) {
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->MainMenu(eventName);
    else
        Missing("analytics main menu " + eventName);
}
void AnalyticsGarage(const std::string& eventName) {
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->Garage(eventName);
    else
        Missing("analytics garage " + eventName);
}
void AnalyticsLevels(const std::string& eventName, int level) {
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->Levels(eventName, level);
    else
        Missing(Str("analytics levels ", eventName, level));
}

ShopColours CurrentShopColours() {
    // The values fill ShopColours by position: enabled image, disabled image, enabled text,
    // disabled text. Reordering the struct's fields would silently swap them.
    return {Color(1, 1, 1, 1), Color(0.45f, 0.47f, 0.52f, 1), Color(1, 1, 1, 1),
            Color(0.55f, 0.57f, 0.62f, 1)};
}
std::optional<std::pair<int, int>> ShopBalances() {
    // Empty means the balances are unknown, which a caller must keep apart from a real balance of
    // 0.
    if (!Garage_Customization::instance) return std::nullopt;
    return std::make_pair(Garage_Customization::instance->TotalCash,
                          Garage_Customization::instance->TotalDiamond);
}

std::optional<int> OwnedCarCount() {
    return OwnedCars::Count();
}

}  // namespace menu_services
