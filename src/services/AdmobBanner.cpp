/*
 * Keeps one bottom banner view of the direct network loaded and asks the ad manager to choose
 * again after each load result. Start creates the view and loads it hidden; a result updates
 * bool_Loaded and then calls BannerShow, which may come back through ShowAd. canShowbanner is a
 * permission shared with the manager: ShowAd obeys it and HideAd withdraws it.
 */
#include "services/AdmobBanner.h"

#include "platform/Log.h"
#include "services/AdManager.h"
#include "services/NativeBanner.h"
#include "services/UIManagerScript.h"

using namespace platform;
using sdk::ads::AdError;

namespace {
constexpr double kReloadSeconds = 40;

bool NativeLoaded() {
    return AdManager::instance && AdManager::instance->Native && AdManager::instance->Native->nativeAdLoaded;
}
}  // namespace

void AdmobBanner::Start() {
    LoadBanner();
}

void AdmobBanner::OnDestroy() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

void AdmobBanner::LoadBanner() {
    LoadAd();
}

void AdmobBanner::LoadAd() {
    if (!_bannerView) CreateBannerView();
    Log::Debug("Loading banner ad.");
    _bannerView->LoadAd(sdk::ads::AdRequest{});
    _bannerView->Hide();
}

void AdmobBanner::CreateBannerView() {
    Log::Debug("Creating banner view.");
    if (_bannerView) DestroyAd();
    const std::string unit = TestAds ? testUnitId : _bannerId;
    _bannerView =
        std::make_shared<sdk::ads::BannerView>(unit, sdk::ads::AdSize::Banner, sdk::ads::AdPosition::Bottom);
    Ref<AdmobBanner> self(this);
    // Weak, because the view holds these handlers: a shared pointer captured here would make the
    // view keep itself alive.
    std::weak_ptr<sdk::ads::BannerView> view = _bannerView;
    _bannerView->OnBannerAdLoaded.Add([self, view] {
        AdmobBanner* c = self.get();
        auto v = view.lock();
        if (!c || !v) return;
        Log::Info(Str("Banner view loaded an ad with response : ", v->GetResponseInfo().ToString()));
        c->bool_Loaded = true;
        if (AdManager* m = AdManager::instance) m->BannerShow(m->MaxBannerBool, true, NativeLoaded());
    });
    _bannerView->OnBannerAdLoadFailed.Add([self, view](AdError error) {
        AdmobBanner* c = self.get();
        if (!c) return;
        c->bool_Loaded = false;
        if (auto v = view.lock()) v->Hide();
        Log::Error(Str("Banner view failed to load an ad with error : ", error.ToString()));
        // Passing false for the direct banner lets the slot go to mediation or the native panel
        // during the 40 second wait.
        if (AdManager* m = AdManager::instance) m->BannerShow(m->MaxBannerBool, false, NativeLoaded());
        // The retry reuses the existing view, so its handlers are not added a second time.
        c->Invoke([c] { c->LoadAd(); }, kReloadSeconds, "LoadAd");
    });
    _bannerView->OnAdPaid.Add([](sdk::ads::AdValue value) { UIManagerScript::Report(value, "Banner"); });
    _bannerView->OnAdImpressionRecorded.Add([] {});
    Log::Debug("Banner view created.");
}

void AdmobBanner::ShowAd() {
    // Without permission this hides instead of showing; with permission but no loaded advert it
    // does nothing.
    if (!canShowbanner) {
        HideAd();
    } else if (_bannerView && bool_Loaded) {
        Log::Debug("Showing banner view.");
        _bannerView->Show();
    }
}

void AdmobBanner::HideAd() {
    canShowbanner = false;
    if (_bannerView) {
        Log::Debug("Hiding banner view.");
        _bannerView->Hide();
    }
}

void AdmobBanner::DestroyAd() {
    if (!_bannerView) return;
    Log::Debug("Destroying banner view.");
    _bannerView->Destroy();
    _bannerView.reset();
}
