/*
 * Keeps a medium rectangle of the direct network loaded at the top left, ready for the ad manager
 * to show on request. Start creates the view and loads it hidden; a finished load only sets
 * bool_Loaded, and display waits for ShowCustomBannerAd. That call needs both the loaded flag and
 * canShowCustomBanner, which the manager sets just before it. A failed load is tried again after a
 * fixed wait.
 */
#include "services/AdmobBannerCustom.h"

#include "platform/Log.h"
#include "services/UIManagerScript.h"

using namespace platform;
using sdk::ads::AdError;

namespace {
constexpr double kReloadSeconds = 60;
}

void AdmobBannerCustom::Start() {
    LoadCustomBanner();
}

void AdmobBannerCustom::OnDestroy() {
    if (_customBannerView) _customBannerView->Destroy();
    _customBannerView.reset();
}

void AdmobBannerCustom::LoadCustomBanner() {
    LoadCustomAd();
}

void AdmobBannerCustom::LoadCustomAd() {
    // The view is created on first use and kept for later loads, so its handlers are added once
    // per view.
    if (!_customBannerView) CreateCustomBannerView();
    Log::Debug("Loading Custom banner ad.");
    _customBannerView->LoadAd(sdk::ads::AdRequest{});
    _customBannerView->Hide();
}

void AdmobBannerCustom::CreateCustomBannerView() {
    Log::Debug("Creating Banner Custom view.");
    if (_customBannerView) DestroyAd();
    const std::string unit = TestAds ? testUnitId : _customBannerId;
    _customBannerView = std::make_shared<sdk::ads::BannerView>(unit, sdk::ads::AdSize::MediumRectangle,
                                                               sdk::ads::AdPosition::TopLeft);
    Ref<AdmobBannerCustom> self(this);
    // Held weakly since the view stores the handlers that capture it; a strong pointer would form
    // a cycle that outlives the reset in OnDestroy.
    std::weak_ptr<sdk::ads::BannerView> view = _customBannerView;
    _customBannerView->OnBannerAdLoaded.Add([self, view] {
        AdmobBannerCustom* c = self.get();
        auto v = view.lock();
        if (!c || !v) return;
        Log::Info(Str("Banner Custom view loaded an ad with response : ", v->GetResponseInfo().ToString()));
        c->bool_Loaded = true;
    });
    _customBannerView->OnBannerAdLoadFailed.Add([self, view](AdError error) {
        AdmobBannerCustom* c = self.get();
        if (!c) return;
        c->bool_Loaded = false;
        if (auto v = view.lock()) v->Hide();
        Log::Error(Str("Banner Custom view failed to load an ad with error : ", error.ToString()));
        // Each failure waits the same 60 seconds, with no growing back-off as in ScheduleRetry.
        c->Invoke([c] { c->LoadCustomAd(); }, kReloadSeconds, "LoadCustomAd");
    });
    _customBannerView->OnAdPaid.Add([](sdk::ads::AdValue value) {
        Log::Info(Str("Rewarded ad paid ", value.valueMicros, " ", value.currencyCode, "."));
        UIManagerScript::Report(value, "MREC");
    });
    Log::Debug("Banner Custom view created.");
}

void AdmobBannerCustom::ShowCustomBannerAd() {
    if (!canShowCustomBanner) {
        HideCustomBannerAd();
    } else if (_customBannerView && bool_Loaded) {
        Log::Debug("Showing Banner Custom view.");
        _customBannerView->Show();
    }
}

void AdmobBannerCustom::HideCustomBannerAd() {
    // Withdrawn even when there is no view, so ShowCustomBannerAd keeps hiding until the
    // permission is set again.
    canShowCustomBanner = false;
    if (_customBannerView) {
        Log::Debug("Hiding Banner Custom view.");
        _customBannerView->Hide();
    }
}

void AdmobBannerCustom::DestroyAd() {
    if (!_customBannerView) return;
    Log::Debug("Destroying Banner Custom view.");
    _customBannerView->Destroy();
    _customBannerView.reset();
}
