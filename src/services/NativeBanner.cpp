/*
 * Loads native adverts one after another, moving through a list of unit ids, and copies each into
 * the panel's texts and images. Each request builds a loader; a failure or an impression schedules
 * the next request, so the cycle is driven by those events and not by a steady timer. After a load
 * or a failure the ad manager is asked to choose again what the banner slot shows. Turning
 * WontToShowAd off ends the cycle at the next request, and a fresh request is needed to restart
 * it.
 */
#include "services/NativeBanner.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/AdManager.h"
#include "services/AdmobBanner.h"
#include "services/AnalyticsManager.h"

using namespace platform;

NativeBanner* NativeBanner::instance = nullptr;

namespace {
constexpr const char* kRequestName = "RequestNativeAd";

// Gives the ad manager its own MaxBannerBool, the load state of the direct banner and the native
// result just received. Without an ad manager nothing happens.
void ReevaluateSlot(bool nativeLoaded) {
    if (AdManager* m = AdManager::instance)
        m->BannerShow(m->MaxBannerBool, m->admobBanner && m->admobBanner->bool_Loaded, nativeLoaded);
}
}  // namespace

void NativeBanner::Start() {
    instance = this;
    Log::Chatter(LogLevel::Error, "Native ad  load Request111");
    RequestNativeAd();
}

void NativeBanner::OnDestroy() {
    adLoader_.reset();
    nativeAd.reset();
    if (instance == this) instance = nullptr;
}

void NativeBanner::NativeCall() {
    RequestNativeAd();
}

void NativeBanner::RequestNativeAd() {
    Log::Chatter(LogLevel::Error, "Native ad  load Request1");
    // Remteconfg changes this flag when its settings arrive. Leaving here schedules nothing
    // further.
    if (!WontToShowAd) {
        nativeAdLoaded = false;
        return;
    }
    std::string unit;
    if (TestAds) {
        unit = testUnitId;
    } else {
        if (NativeID.empty()) {
            // Nothing to rotate over: mark the panel empty and wait for a new list.
            if (!emptyListLogged_) Log::Error("Native ad request skipped: no native unit ids");
            // The error is logged once while the list stays empty; a request that finds a filled
            // list arms it again.
            emptyListLogged_ = true;
            nativeAdLoaded = false;
            return;
        }
        emptyListLogged_ = false;
        // Index and NativeID are both public and the list may shrink between requests, so the
        // range is checked before use. With three ids, Index 2 picks the last one and then wraps
        // to 0; if Index is 2 and the list now holds one id, it also restarts at 0.
        if (Index < 0 || Index >= static_cast<int32_t>(NativeID.size())) Index = 0;
        unit = NativeID[Index];
        ++Index;
        if (Index >= static_cast<int32_t>(NativeID.size())) Index = 0;
    }
    // Held in a member so that the loader outlives this call; the assignment also lets go of the
    // previous one.
    adLoader_ = std::make_shared<sdk::ads::AdLoader>(unit);
    Ref<NativeBanner> self(this);
    adLoader_->OnNativeAdLoaded.Add([self](std::shared_ptr<sdk::ads::NativeAd> ad) {
        if (NativeBanner* c = self.get()) c->HandleNativeAdLoaded(ad);
    });
    adLoader_->OnAdFailedToLoad.Add([self](sdk::ads::AdError error) {
        if (NativeBanner* c = self.get()) c->HandleNativeAdFailedToLoad(error);
    });
    adLoader_->OnNativeAdImpression.Add([self] {
        if (NativeBanner* c = self.get()) c->HandleAdImpression();
    });
    adLoader_->LoadAd(sdk::ads::AdRequest{});
}

void NativeBanner::HandleNativeAdLoaded(const std::shared_ptr<sdk::ads::NativeAd>& ad) {
    Log::Info("Native ad loaded.");
    Log::Chatter(LogLevel::Error, "Native Banner loaded");
    nativeAdLoaded = true;
    nativeAd = ad;
    // Render reads nativeAd, so the field must be set first. The slot is reconsidered last, when
    // the panel already carries the new content.
    Render();
    ReevaluateSlot(true);
}

void NativeBanner::HandleNativeAdFailedToLoad(const sdk::ads::AdError& error) {
    Log::Chatter(LogLevel::Error, "Native ad  load Error");
    Log::Error(Str("Native ad failed to load: ", error.ToString()));
    ReevaluateSlot(false);
    ScheduleRequest();
}

void NativeBanner::HandleAdImpression() {
    ScheduleRequest();
    if (AnalyticsManager::instance) AnalyticsManager::instance->ADS("Native_Banner_impr");
}

void NativeBanner::ScheduleRequest() {
    // One request at most waits under this name, so an impression or failure during the wait
    // neither adds a request nor moves the time. The delay is read when scheduling, so a changed
    // RefreshTime counts from the next schedule on.
    if (IsInvoking(kRequestName)) return;
    const double delay = AdManager::instance ? AdManager::instance->RefreshTime : 10.0;
    Invoke([this] { RequestNativeAd(); }, delay, kRequestName);
}

void NativeBanner::Render() {
    if (!nativeAd) return;
    auto sprite = [](const TexturePtr& t) {
        auto s = std::make_shared<Sprite>();
        // A missing texture still yields a sprite, with an empty name, so the image does not keep
        // the previous advert's picture.
        s->name = t ? t->name : "";
        s->texture = t;
        return s;
    };
    if (Icon) Icon->sprite = sprite(nativeAd->GetIconTexture());
    if (GetCrossIcon) GetCrossIcon->sprite = sprite(nativeAd->GetAdChoicesLogoTexture());
    if (HeadLine) HeadLine->text = nativeAd->GetHeadlineText();
    if (CallToActionTxt) CallToActionTxt->text = nativeAd->GetCallToActionText();
    if (adAdvertiserText) adAdvertiserText->text = nativeAd->GetAdvertiserText();
    if (MiddleBodyText) MiddleBodyText->text = nativeAd->GetBodyText();
    if (Icon) nativeAd->RegisterIconImageGameObject(Icon->gameObject());
    if (GetCrossIcon) nativeAd->RegisterAdChoicesLogoGameObject(GetCrossIcon->gameObject());
    if (HeadLine) nativeAd->RegisterHeadlineTextGameObject(HeadLine->gameObject());
    // This is the same object that the panel's button later passes to Click.
    if (CallToActionTxt) nativeAd->RegisterCallToActionGameObject(CallToActionTxt->gameObject());
    if (adAdvertiserText) nativeAd->RegisterAdvertiserTextGameObject(adAdvertiserText->gameObject());
    if (MiddleBodyText) nativeAd->RegisterBodyTextGameObject(MiddleBodyText->gameObject());
}
