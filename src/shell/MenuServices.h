#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"

// The menu's calls into services owned by other parts of the game (adverts, analytics, tweens, toasts,
// audio, quality, the vehicle package and the garage shop). Each call goes through one function here so
// the menu code reads the same whichever of those services is present; a service that is missing is a
// logged no-op.
namespace menu_services {

// --- presentation ---
void ShowToast(const std::string& text, double seconds, bool top = true);
// Restarts the first tween of the root and of each active descendant, in hierarchy order.
int RestartTweens(platform::GameObject* root);
// Restarts the first tween on one object.
void RestartTween(platform::GameObject* target);
// Restarts the tweens with this id on one object.
void RestartTweenById(platform::GameObject* target, const std::string& id);
// Runs fn when the first tween on target completes (used for the closing and fade animations).
void OnTweenComplete(platform::GameObject* target, std::function<void()> fn);
void OnTweenStart(platform::GameObject* target, std::function<void()> fn);

// --- audio and graphics ---
void SetMixerDecibels(const std::string& parameter, float db);
void UnPauseAudio();
void SetQualityLevel(int level);
// Multisampling: 0 (off), 2, 4 or 8 samples.
void SetAntiAliasing(int samples);
// The vehicle package's mobile control mode: 0 touch buttons, 1 tilt, 2 steering wheel.
void SetMobileControlMode(int mode);
int MobileControlMode();

// --- adverts and analytics ---
void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
void ShowMaxInterstial();
void ShowAdmobInterstial();
void BannerShow();
void HideCustomBanner();
void AnalyticsMainMenu(const std::string& eventName);
void AnalyticsGarage(const std::string& eventName);
void AnalyticsLevels(const std::string& eventName, int level);

// --- garage shop ---
struct ShopColours {
    platform::Color enabledImage;
    platform::Color disabledImage;
    platform::Color enabledText;
    platform::Color disabledText;
};
// The shop's four button colours (the grid's defaults while no shop is registered).
ShopColours CurrentShopColours();
// The shop's cached balances (cash, diamonds); empty while no shop is registered.
std::optional<std::pair<int, int>> ShopBalances();
// Cars the player owns, counted from the garage's records; empty while no catalogue is loaded.
std::optional<int> OwnedCarCount();

}  // namespace menu_services
