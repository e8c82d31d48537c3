/*
 * Loads a full-screen app-open advert, shows it on request and loads the next one after it closes
 * or fails to open. Start loads nothing, so the first load must come from a call to LoadAd or
 * ShowAppOpenAd. A failed show reloads at once, while a failed load waits kRetrySeconds, so
 * repeated failures are spaced 90 seconds or more apart.
 */
#include "services/AppOpenAdManager.h"

#include "platform/Log.h"

using namespace platform;
using sdk::ads::AdError;
using sdk::ads::AppOpenAd;

AppOpenAdManager* AppOpenAdManager::instance = nullptr;

namespace {
constexpr double kRetrySeconds = 90;
}

void AppOpenAdManager::Start() {
    instance = this;
}

void AppOpenAdManager::OnDestroy() {
    if (ad) ad->Destroy();
    ad.reset();
    if (instance == this) instance = nullptr;
}

void AppOpenAdManager::LoadAd() {
    const std::string unit = TestAds ? testUnitId : APP_OpenUnitID;
    // A held advert is destroyed even if it was never shown, so after this there is nothing to
    // show until the new one arrives.
    if (ad) {
        ad->Destroy();
        ad.reset();
    }
    Ref<AppOpenAdManager> self(this);
    AppOpenAd::Load(
        unit, sdk::ads::AdRequest{}, [self](std::shared_ptr<AppOpenAd> loaded, std::optional<AdError> error) {
            AppOpenAdManager* c = self.get();
            if (!c) {
                // The component was destroyed during the load, so the arriving advert has no owner
                // and is released here.
                if (loaded) loaded->Destroy();
                return;
            }
            if (error || !loaded) {
                c->Invoke([c] { c->LoadAd(); }, kRetrySeconds, "LoadAd");
                Log::Error(Str("Failed to load the ad. (reason: ",
                               error ? error->ToString() : std::string("no ad"), ")"));
                return;
            }
            c->ad = loaded;
            loaded->OnAdFullScreenContentClosed.Add([self] {
                Log::Info("App open ad full screen content closed.");
                if (AppOpenAdManager* m = self.get()) {
                    m->LoadAd();
                    m->isShowingAd = false;
                }
            });
            loaded->OnAdFullScreenContentFailed.Add([self](AdError e) {
                Log::Error(Str("App open ad failed to open full screen content with error : ", e.ToString()));
                if (AppOpenAdManager* m = self.get()) {
                    m->LoadAd();
                    m->isShowingAd = false;
                }
            });
            c->isShowingAd = true;
        });
}

void AppOpenAdManager::ShowAppOpenAd() {
    if (ad && ad->CanShowAd())
        ad->Show();
    else
        LoadAd();
}
