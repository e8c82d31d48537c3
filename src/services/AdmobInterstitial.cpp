/*
 * Keeps one full-screen advert ready and replaces it after use. Start asks for the first one, the
 * load callback stores it and attaches its handlers, and a close or a failed show leads back to
 * RequestInterstitial. A failed load schedules nothing; the next ShowInterstitial that finds no
 * usable advert asks again. Callbacks hold a Ref to the component, because a load can finish after
 * the component is gone.
 */
#include "services/AdmobInterstitial.h"

#include "platform/Log.h"
#include "services/AdManager.h"
#include "services/UIManagerScript.h"

using namespace platform;
using sdk::ads::AdError;
using sdk::ads::InterstitialAd;

void AdmobInterstitial::Start() {
    RequestInterstitial();
}

void AdmobInterstitial::OnDestroy() {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

void AdmobInterstitial::RequestInterstitial() {
    const std::string unit = TestAds ? testUnitId : interstitialId;
    if (interstitial) {
        // The old advert is given up before the new load starts, so the flag stays false until
        // that load succeeds.
        bool_interstitialId = false;
        interstitial->Destroy();
        interstitial.reset();
    }
    Ref<AdmobInterstitial> self(this);
    InterstitialAd::Load(unit, sdk::ads::AdRequest{},
                         [self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                             AdmobInterstitial* c = self.get();
                             if (!c) {
                                 // With the component gone, nobody else would own this advert, so
                                 // it is destroyed here.
                                 if (ad) ad->Destroy();
                                 return;
                             }
                             if (error || !ad) {
                                 Log::Error(Str("Failed To Load: interstitial",
                                                error ? error->message : std::string("no ad")));
                                 return;
                             }
                             c->interstitial = ad;
                             c->bool_interstitialId = true;
                             c->RegisterEventHandlers(ad);
                         });
}

void AdmobInterstitial::RegisterEventHandlers(const std::shared_ptr<InterstitialAd>& ad) {
    Ref<AdmobInterstitial> self(this);
    ad->OnAdFullScreenContentClosed.Add([self] {
        // The flag sits on the ad manager, so it is set even when this component no longer exists.
        if (AdManager::instance) AdManager::instance->isdelayOn = true;
        if (AdmobInterstitial* c = self.get()) c->RequestInterstitial();
    });
    ad->OnAdFullScreenContentFailed.Add([self](AdError) {
        if (AdmobInterstitial* c = self.get()) c->RequestInterstitial();
    });
    ad->OnAdPaid.Add([](sdk::ads::AdValue value) {
        Log::Info(Str("Rewarded ad paid ", value.valueMicros, " ", value.currencyCode, "."));
        UIManagerScript::Report(value, "Inter");
    });
}

void AdmobInterstitial::ShowInterstitial() {
    if (interstitial && interstitial->CanShowAd()) {
        bool_interstitialId = false;
        interstitial->Show();
    } else {
        // Nothing is shown on this call; the request only prepares an advert for a later one.
        RequestInterstitial();
    }
}
