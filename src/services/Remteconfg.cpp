/*
 * Fetches remote settings and hands them to the ad manager and the native banner. Awake subscribes
 * to the fetch result, then starts a sequence of initialising, signing in where needed and
 * fetching. The answer reaches ApplyRemoteConfig through the subscription, not through Fetch.
 * Values are kept in this component's fields and pushed to the targets that exist at that moment;
 * one created later gets nothing from that push.
 */
#include "services/Remteconfg.h"

#include <cmath>

#include "platform/Log.h"
#include "services/AdManager.h"
#include "services/NativeBanner.h"
#include "services/RemoteAttributes.h"

using namespace platform;
using sdk::remoteconfig::ConfigOrigin;
using sdk::remoteconfig::ConfigResponse;
using sdk::remoteconfig::RemoteConfigService;

Remteconfg* Remteconfg::instance = nullptr;

namespace {
// A delay from outside: not a number counts as absent, and the result lies in [min, max].
float SaneDelay(float value) {
    if (!std::isfinite(value)) return Remteconfg::kMaxDelaySeconds;
    return std::clamp(value, Remteconfg::kMinDelaySeconds, Remteconfg::kMaxDelaySeconds);
}
}  // namespace

void Remteconfg::Awake() {
    Ref<Remteconfg> self(this);
    // Subscribed before StartUp, so even an immediate answer is not missed.
    fetchSubscription_ = RemoteConfigService::FetchCompleted().Add([self](const ConfigResponse& r) {
        if (Remteconfg* c = self.get()) c->ApplyRemoteConfig(r);
    });
    StartUp();
}

void Remteconfg::Start() {
    instance = this;
}

void Remteconfg::OnDestroy() {
    // The event belongs to the service and not to this component, so the handler has to be taken
    // off by its id.
    RemoteConfigService::FetchCompleted().Remove(fetchSubscription_);
    if (instance == this) instance = nullptr;
}

void Remteconfg::StartUp() {
    // Each step answers on the main loop; a failed step ends the sequence with nothing applied.
    Ref<Remteconfg> self(this);
    RemoteConfigService::InitializeServices([self](bool ok) {
        if (!ok || !self) return;
        // An existing sign-in is reused; the anonymous one is made only when there is none.
        if (RemoteConfigService::IsSignedIn()) return self->Fetch();
        RemoteConfigService::SignInAnonymously([self](bool signedIn) {
            if (signedIn && self) self->Fetch();
        });
    });
}

void Remteconfg::Fetch() {
    const userAttributes user{};
    const appAttributes app{};
    RemoteConfigService::FetchConfigs(
        nlohmann::json{{"expansionFlag", user.expansionFlag}},
        nlohmann::json{{"level", app.level}, {"score", app.score}, {"appVersion", app.appVersion}});
}

void Remteconfg::ApplyRemoteConfig(const ConfigResponse& configResponse) {
    switch (configResponse.requestOrigin) {
        case ConfigOrigin::Remote:
            Log::Info("New settings loaded this session; update values accordingly.");
            break;
        case ConfigOrigin::Cached:
            Log::Info("No settings loaded this session; using cached values from a previous session.");
            break;
        case ConfigOrigin::Default:
            Log::Info(
                "No settings loaded this session and no local cache file exists; using default values.");
            break;
    }
    // The default is false, so a missing key turns native requests off, although NativeBanner
    // itself starts with the flag true.
    WantToShowAd = RemoteConfigService::GetBool("WontToShowAd", false);
    AppOpen = RemoteConfigService::GetBool("AppOpen", true);
    refreshTime = RemoteConfigService::GetFloat("RefreshTime", 0);
    nativeAdID = RemoteConfigService::GetString("NativeID", "");
    delayTime = RemoteConfigService::GetFloat("DelayTime", 0);
    assignmentId = RemoteConfigService::assignmentId();
    // A value that is not finite becomes 0 here, which SaneDelay then raises to the 10 second
    // minimum.
    if (!std::isfinite(refreshTime)) refreshTime = 0;
    if (!std::isfinite(delayTime)) delayTime = 0;

    if (AdManager* m = AdManager::instance) {
        // The fields keep the received values and the manager gets the clamped ones: a DelayTime
        // of 5 is passed on as 10, 45 as 45 and 5000 as 3600.
        m->SetInterstitialDelay(SaneDelay(delayTime));
        m->RefreshTime = SaneDelay(refreshTime);
        m->appOpen = AppOpen;
        // An empty or blank id leaves the manager's present one in place.
        if (!nativeAdID.empty() && nativeAdID.find_first_not_of(" \t\r\n") != std::string::npos)
            m->AdmobNativeID = nativeAdID;
    }
    // NativeBanner reads the flag at its next request, so an advert already loaded is not
    // affected.
    if (NativeBanner* n = NativeBanner::instance) n->WontToShowAd = WantToShowAd;
}
