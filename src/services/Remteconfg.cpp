#include "services/Remteconfg.h"

#include <cmath>
#include <memory>

#include "platform/Log.h"
#include "services/AdManager.h"
#include "services/NativeBanner.h"
#include "services/RemoteAttributes.h"

using namespace platform;
using platform::remoteconfig::ConfigOrigin;
using platform::remoteconfig::ConfigResponse;
using platform::remoteconfig::RemoteConfigService;

Remteconfg* Remteconfg::instance = nullptr;

namespace {
// A delay from outside: not a number counts as absent, and the result lies in [min, max].
float SaneDelay(float value) {
    if (!std::isfinite(value)) return Remteconfg::kMaxDelaySeconds;
    return std::clamp(value, Remteconfg::kMinDelaySeconds, Remteconfg::kMaxDelaySeconds);
}

// Waits for an asynchronous step of the service; false when it failed.
struct StepResult {
    bool done = false;
    bool ok = false;
};
}  // namespace

void Remteconfg::Awake() {
    Ref<Remteconfg> self(this);
    fetchSubscription_ = RemoteConfigService::FetchCompleted().Add([self](const ConfigResponse& r) {
        if (Remteconfg* c = self.get()) c->ApplyRemoteConfig(r);
    });
    StartRoutine(StartUp());
}

void Remteconfg::Start() { instance = this; }

void Remteconfg::OnDestroy() {
    RemoteConfigService::FetchCompleted().Remove(fetchSubscription_);
    if (instance == this) instance = nullptr;
}

Routine Remteconfg::StartUp() {
    auto init = std::make_shared<StepResult>();
    RemoteConfigService::InitializeServices([init](bool ok) { *init = {true, ok}; });
    co_await WaitUntil{[init] { return init->done; }};
    if (!init->ok) co_return;
    if (!RemoteConfigService::IsSignedIn()) {
        auto signIn = std::make_shared<StepResult>();
        RemoteConfigService::SignInAnonymously([signIn](bool ok) { *signIn = {true, ok}; });
        co_await WaitUntil{[signIn] { return signIn->done; }};
        if (!signIn->ok) co_return;
    }
    const userAttributes user{};
    const appAttributes app{};
    RemoteConfigService::FetchConfigs(nlohmann::json{{"expansionFlag", user.expansionFlag}},
                                      nlohmann::json{{"level", app.level}, {"score", app.score},
                                                     {"appVersion", app.appVersion}});
}

void Remteconfg::ApplyRemoteConfig(const ConfigResponse& configResponse) {
    switch (configResponse.requestOrigin) {
        case ConfigOrigin::Remote: Log::Info("New settings loaded this session; update values accordingly."); break;
        case ConfigOrigin::Cached:
            Log::Info("No settings loaded this session; using cached values from a previous session.");
            break;
        case ConfigOrigin::Default:
            Log::Info("No settings loaded this session and no local cache file exists; using default values.");
            break;
    }
    WantToShowAd = RemoteConfigService::GetBool("WontToShowAd", false);
    AppOpen = RemoteConfigService::GetBool("AppOpen", true);
    refreshTime = RemoteConfigService::GetFloat("RefreshTime", 0);
    nativeAdID = RemoteConfigService::GetString("NativeID", "");
    delayTime = RemoteConfigService::GetFloat("DelayTime", 0);
    assignmentId = RemoteConfigService::assignmentId();
    if (!std::isfinite(refreshTime)) refreshTime = 0;
    if (!std::isfinite(delayTime)) delayTime = 0;

    if (AdManager* m = AdManager::instance) {
        m->SetInterstitialDelay(SaneDelay(delayTime));
        m->RefreshTime = SaneDelay(refreshTime);
        m->appOpen = AppOpen;
        if (!nativeAdID.empty() && nativeAdID.find_first_not_of(" \t\r\n") != std::string::npos)
            m->AdmobNativeID = nativeAdID;
    }
    if (NativeBanner* n = NativeBanner::instance) n->WontToShowAd = WantToShowAd;
}
