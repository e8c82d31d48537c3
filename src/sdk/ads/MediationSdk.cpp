/*
 * Simulates an ad mediation network on top of HouseAds: loads are decided by seeded dice, adverts
 * are drawn as house adverts, and the results come back as events. Full-screen units are tracked
 * by format and unit name and go from Idle through Loading and Ready to Showing, then back to
 * Idle. Banners and medium rectangles have one record per format, and a helper brings the screen
 * in line whenever that record changes. Advert and start-up events are posted to the main loop
 * queue and tagged with an epoch, so a reset silences those still waiting.
 */
#include "sdk/ads/MediationSdk.h"

#include <map>

#include "sdk/MainLoopQueue.h"
#include "sdk/ads/HouseAds.h"

namespace sdk::ads {
namespace {
constexpr const char* kNetworkName = "LocalTestNetwork";

// An entry springs up as Idle the first time a unit is asked for. Failing to load, failing to
// display and being closed each bring it back to Idle, the one phase from which a new load starts.
struct Unit {
    enum class Phase { Idle, Loading, Ready, Showing } phase = Phase::Idle;
};
struct BannerUnit {
    std::string unit;
    bool created = false;
    bool loading = false;
    bool loaded = false;
    // Holds the caller's wish, not what is on screen: it can be true while the load is still
    // running.
    bool visible = false;
    bool paid = false;  // revenue of the loaded advert already reported
    // HouseAds id while on screen, 0 otherwise; real ids start at 1.
    int houseId = 0;
};
struct MediationState {
    NetworkBehaviour behaviour;
    NetworkDice dice;
    bool hasKey = false;
    bool initialising = false;
    bool initialized = false;
    // Goes up by one at each Reset and is the one value that survives it.
    unsigned epoch = 0;
    Event<> initializedEvent;
    MediationSdk::FormatEvents interstitial, rewarded, banner, mrec, appOpen;
    Event<bool> appState;
    std::map<std::pair<AdFormat, std::string>, Unit> units;
    BannerUnit banners[2];  // banner, medium rectangle
    std::vector<MediationSdk::LoadRecord> history;
};
MediationState& S() {
    static MediationState s;
    return s;
}

// Posts fn unless the SDK is reset before it runs.
void Raise(std::function<void()> fn, double delay = 0) {
    // Taken when posting and compared when running. A callback posted in epoch 3 is skipped once
    // Reset has moved on to 4, so it cannot touch the fresh state.
    const unsigned epoch = S().epoch;
    sdk::MainLoopQueue::Post(
        [epoch, fn = std::move(fn)] {
            if (S().epoch == epoch) fn();
        },
        delay);
}

const char* FormatLabel(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Native:
            return "NATIVE";
    }
    return "?";
}

// App-open adverts have no case of their own and are served by the default branch, so a format
// added to the enum would raise app-open events until it gets a case here.
MediationSdk::FormatEvents& EventsFor(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return S().interstitial;
        case AdFormat::Rewarded:
            return S().rewarded;
        case AdFormat::Banner:
            return S().banner;
        case AdFormat::MRec:
            return S().mrec;
        default:
            return S().appOpen;
    }
}

MediationAdInfo InfoFor(AdFormat f, const std::string& unit) {
    return {unit, FormatLabel(f), kNetworkName, S().behaviour.revenuePerImpression};
}

MediationErrorInfo Error(MediationErrorCode code) {
    return {code, ErrorCodeName(code)};
}

// --- full-screen formats ---

void Load(AdFormat f, const std::string& unit) {
    MediationState& s = S();
    // Recorded before the checks, so the history also counts requests that are refused or ignored
    // below.
    s.history.push_back({f, sdk::MainLoopQueue::Now()});
    if (!s.initialized || unit.empty()) {
        auto code =
            s.initialized ? MediationErrorCode::InvalidAdUnitId : MediationErrorCode::SdkNotInitialized;
        Raise([f, unit, code] { EventsFor(f).loadFailed.Invoke(unit, Error(code)); });
        return;
    }
    Unit& u = s.units[{f, unit}];
    // A repeated load returns without raising an event; the caller hears only about the first one,
    // and nothing at all if the advert was already loaded.
    if (u.phase != Unit::Phase::Idle) return;  // one advert per unit, loading or loaded
    u.phase = Unit::Phase::Loading;
    // The dice are rolled at request time, so the sequence of results depends on the order of
    // requests and not on when the latency runs out.
    const bool fills = s.dice.Roll(s.behaviour.FillFor(f));
    Raise(
        [f, unit, fills] {
            Unit& u = S().units[{f, unit}];
            if (u.phase != Unit::Phase::Loading) return;
            if (fills) {
                // The phase changes before the event goes out, so a handler can show the advert
                // straight away, or load again after a failure.
                u.phase = Unit::Phase::Ready;
                EventsFor(f).loaded.Invoke(unit, InfoFor(f, unit));
            } else {
                u.phase = Unit::Phase::Idle;
                EventsFor(f).loadFailed.Invoke(unit, Error(ErrorCodeFromName(S().behaviour.failureCode)));
            }
        },
        s.behaviour.loadLatency);
}

bool IsReady(AdFormat f, const std::string& unit) {
    auto it = S().units.find({f, unit});
    return it != S().units.end() && it->second.phase == Unit::Phase::Ready;
}

// Each refusal is reported through displayFailed and never by a return value. A unit refused
// because another advert is up stays Ready and can be shown later, while a failed display roll
// uses the advert up.
void Show(AdFormat f, const std::string& unit) {
    MediationState& s = S();
    // Taken once and captured by the hooks, so the events of this showing carry the same revenue
    // even if Configure is called meanwhile.
    const MediationAdInfo info = InfoFor(f, unit);
    auto failDisplay = [f, unit, info](MediationErrorCode code) {
        Raise([f, unit, info, code] { EventsFor(f).displayFailed.Invoke(unit, Error(code), info); });
    };
    if (!IsReady(f, unit)) return failDisplay(MediationErrorCode::FullscreenAdNotReady);
    if (HouseAds::IsFullScreenShowing()) return failDisplay(MediationErrorCode::FullscreenAdAlreadyShowing);
    Unit& u = s.units[{f, unit}];
    if (s.dice.Roll(s.behaviour.displayFailRate)) {
        u.phase = Unit::Phase::Idle;  // the advert is spent
        return failDisplay(MediationErrorCode::DisplayFailed);
    }
    u.phase = Unit::Phase::Showing;
    // Reset does not close a full-screen advert in HouseAds, so its hooks can outlive this state.
    // The reward and close hooks compare epochs themselves, because Raise would tag their events
    // with the new epoch and let them through.
    const unsigned epoch = s.epoch;
    HouseAds::FullScreenHooks hooks;
    if (f == AdFormat::Rewarded)
        hooks.onReward = [unit, info, epoch] {
            if (S().epoch != epoch) return;
            // With duplicateRewardEvent set, one finished countdown raises receivedReward twice,
            // which lets a game check that it pays out once.
            const int times = S().behaviour.duplicateRewardEvent ? 2 : 1;
            for (int i = 0; i < times; ++i)
                Raise([unit, info] { S().rewarded.receivedReward.Invoke(unit, Reward{"coins", 1}, info); });
        };
    hooks.onClose = [f, unit, info, epoch] {
        if (S().epoch != epoch) return;
        // Idle at once, ahead of the posted hidden event, so a handler of that event can load the
        // next advert for the same unit.
        S().units[{f, unit}].phase = Unit::Phase::Idle;
        Raise([f, unit, info] { EventsFor(f).hidden.Invoke(unit, info); });
    };
    hooks.onClick = [f, unit, info] { Raise([f, unit, info] { EventsFor(f).clicked.Invoke(unit, info); }); };
    // Zero for the other formats, which makes HouseAds use the close delay instead of a reward
    // countdown.
    const double rewardSeconds = f == AdFormat::Rewarded ? s.behaviour.rewardedSeconds : 0;
    HouseAds::OpenFullScreen(kNetworkName, f, std::string("Test advert: ") + FormatLabel(f), rewardSeconds,
                             s.behaviour.interstitialCloseDelay, std::move(hooks));
    // Both go out in one posted call, so displayed always comes before revenuePaid.
    Raise([f, unit, info] {
        EventsFor(f).displayed.Invoke(unit, info);
        EventsFor(f).revenuePaid.Invoke(unit, info);
    });
}

// --- banner formats ---

BannerUnit& BannerFor(AdFormat f) {
    return S().banners[f == AdFormat::MRec ? 1 : 0];
}

// Brings the screen in line with the record: the banner is up exactly when it is both wanted and
// loaded. It is called after either flag changes and does nothing when the screen already matches,
// so repeated shows do not stack banners.
void UpdateBannerDisplay(AdFormat f) {
    BannerUnit& b = BannerFor(f);
    const bool show = b.visible && b.loaded;
    if (show && !b.houseId) {
        const std::string unit = b.unit;
        b.houseId = HouseAds::ShowBanner(
            kNetworkName, f, f == AdFormat::MRec ? AdSlot::TopLeft : AdSlot::BottomCenter,
            std::string("Test advert: ") + FormatLabel(f),
            [f, unit] { Raise([f, unit] { EventsFor(f).clicked.Invoke(unit, InfoFor(f, unit)); }); });
        // Revenue is reported when a loaded advert first appears. Show, hide and show again pays
        // once; the next filled load clears the flag.
        if (!b.paid) {
            b.paid = true;
            Raise([f, unit] { EventsFor(f).revenuePaid.Invoke(unit, InfoFor(f, unit)); });
        }
    } else if (!show && b.houseId) {
        HouseAds::HideBanner(b.houseId);
        b.houseId = 0;
    }
}

void LoadBanner(AdFormat f) {
    MediationState& s = S();
    BannerUnit& b = BannerFor(f);
    // Comes before the history entry, so a call made during a load leaves no trace, unlike a
    // repeated full-screen load.
    if (b.loading) return;
    s.history.push_back({f, sdk::MainLoopQueue::Now()});
    const std::string unit = b.unit;
    if (!s.initialized || unit.empty()) {
        auto code =
            s.initialized ? MediationErrorCode::InvalidAdUnitId : MediationErrorCode::SdkNotInitialized;
        Raise([f, unit, code] { EventsFor(f).loadFailed.Invoke(unit, Error(code)); });
        return;
    }
    b.loading = true;
    const bool fills = s.dice.Roll(s.behaviour.FillFor(f));
    Raise(
        [f, unit, fills] {
            BannerUnit& b = BannerFor(f);
            b.loading = false;
            if (fills) {
                b.loaded = true;
                b.paid = false;
                // The display is updated before the event, so a loaded handler that asks
                // IsBannerShowing gets the new answer.
                UpdateBannerDisplay(f);
                EventsFor(f).loaded.Invoke(unit, InfoFor(f, unit));
            } else {
                b.loaded = false;
                UpdateBannerDisplay(f);
                EventsFor(f).loadFailed.Invoke(unit, Error(ErrorCodeFromName(S().behaviour.failureCode)));
                // A failed load retries itself after the refresh time, on whatever unit the format
                // holds by then. The refusals above are not retried, and a filled banner schedules
                // no further load.
                Raise([f] { LoadBanner(f); }, S().behaviour.bannerRefreshSeconds);
            }
        },
        s.behaviour.loadLatency);
}

// Replaces the format's single record, so creating a second banner removes the first from the
// screen. The new one starts hidden and loads at once; it appears after both a fill and a show
// call.
void CreateBannerOf(AdFormat f, const std::string& unit) {
    BannerUnit& b = BannerFor(f);
    if (b.houseId) HouseAds::HideBanner(b.houseId);
    b = BannerUnit{};
    b.unit = unit;
    b.created = true;
    LoadBanner(f);
}

void SetBannerVisible(AdFormat f, const std::string& unit, bool visible) {
    BannerUnit& b = BannerFor(f);
    // Calls for a unit other than the one last created for this format are ignored.
    if (!b.created || b.unit != unit) return;
    b.visible = visible;
    UpdateBannerDisplay(f);
}
}  // namespace

const char* ErrorCodeName(MediationErrorCode code) {
    switch (code) {
        case MediationErrorCode::Unspecified:
            return "Unspecified";
        case MediationErrorCode::NoFill:
            return "NoFill";
        case MediationErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case MediationErrorCode::NetworkError:
            return "NetworkError";
        case MediationErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case MediationErrorCode::NoNetwork:
            return "NoNetwork";
        case MediationErrorCode::InvalidAdUnitId:
            return "InvalidAdUnitId";
        case MediationErrorCode::SdkNotInitialized:
            return "SdkNotInitialized";
        case MediationErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case MediationErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case MediationErrorCode::DisplayFailed:
            return "DisplayFailed";
    }
    return "Unspecified";
}

// Tries the values from 0 up to DisplayFailed, so a code placed after that one would not be found.
// An unknown name gives Unspecified.
MediationErrorCode ErrorCodeFromName(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(MediationErrorCode::DisplayFailed); ++i) {
        auto code = static_cast<MediationErrorCode>(i);
        if (name == ErrorCodeName(code)) return code;
    }
    return MediationErrorCode::Unspecified;
}

void MediationSdk::Configure(const NetworkBehaviour& behaviour, uint32_t seed) {
    S().behaviour = behaviour;
    // The product wraps around in 32 bits, so any seed is accepted; seed 0 becomes 1.
    S().dice.Seed(seed * 2654435761u + 1);
}

void MediationSdk::Reset() {
    // Banners must leave HouseAds before their ids are wiped, or nothing here could take them down
    // again.
    for (auto& b : S().banners)
        if (b.houseId) HouseAds::HideBanner(b.houseId);
    // Saved and raised first, because the assignment below would set the epoch back to 0 and could
    // let old callbacks match again.
    const unsigned epoch = S().epoch + 1;
    S() = MediationState{};
    S().epoch = epoch;
}

void MediationSdk::SetSdkKey(const std::string& key) {
    S().hasKey = !key.empty();
}

// Calls made during or after a successful start are ignored. The key is looked at when the latency
// ends, so it may still be set after this call.
void MediationSdk::InitializeSdk() {
    MediationState& s = S();
    if (s.initialized || s.initialising) return;
    s.initialising = true;
    Raise(
        [] {
            S().initialising = false;
            S().initialized = S().hasKey;  // without a key the network never serves
            // Raised without a key too, so listeners need IsInitialized to tell whether the start
            // worked. In that case InitializeSdk can be called again.
            S().initializedEvent.Invoke();
        },
        s.behaviour.initLatency);
}

bool MediationSdk::IsInitialized() {
    return S().initialized;
}
Event<>& MediationSdk::OnSdkInitialized() {
    return S().initializedEvent;
}
MediationSdk::FormatEvents& MediationSdk::Interstitial() {
    return S().interstitial;
}
MediationSdk::FormatEvents& MediationSdk::Rewarded() {
    return S().rewarded;
}
MediationSdk::FormatEvents& MediationSdk::Banner() {
    return S().banner;
}
MediationSdk::FormatEvents& MediationSdk::MRec() {
    return S().mrec;
}
MediationSdk::FormatEvents& MediationSdk::AppOpen() {
    return S().appOpen;
}
Event<bool>& MediationSdk::OnAppStateChanged() {
    return S().appState;
}
// Runs the handlers directly, without the queue, so they have finished when this returns.
void MediationSdk::NotifyAppState(bool foreground) {
    S().appState.Invoke(foreground);
}

// The position is not used: the slot follows from the format, bottom centre for banners and top
// left for medium rectangles.
void MediationSdk::CreateBanner(const std::string& u, BannerPosition) {
    CreateBannerOf(AdFormat::Banner, u);
}
void MediationSdk::ShowBanner(const std::string& u) {
    SetBannerVisible(AdFormat::Banner, u, true);
}
void MediationSdk::HideBanner(const std::string& u) {
    SetBannerVisible(AdFormat::Banner, u, false);
}
void MediationSdk::CreateMRec(const std::string& u, BannerPosition) {
    CreateBannerOf(AdFormat::MRec, u);
}
void MediationSdk::ShowMRec(const std::string& u) {
    SetBannerVisible(AdFormat::MRec, u, true);
}
void MediationSdk::HideMRec(const std::string& u) {
    SetBannerVisible(AdFormat::MRec, u, false);
}

void MediationSdk::LoadInterstitial(const std::string& u) {
    Load(AdFormat::Interstitial, u);
}
bool MediationSdk::IsInterstitialReady(const std::string& u) {
    return IsReady(AdFormat::Interstitial, u);
}
void MediationSdk::ShowInterstitial(const std::string& u) {
    Show(AdFormat::Interstitial, u);
}
void MediationSdk::LoadRewardedAd(const std::string& u) {
    Load(AdFormat::Rewarded, u);
}
bool MediationSdk::IsRewardedAdReady(const std::string& u) {
    return IsReady(AdFormat::Rewarded, u);
}
void MediationSdk::ShowRewardedAd(const std::string& u) {
    Show(AdFormat::Rewarded, u);
}
void MediationSdk::LoadAppOpenAd(const std::string& u) {
    Load(AdFormat::AppOpen, u);
}
bool MediationSdk::IsAppOpenAdReady(const std::string& u) {
    return IsReady(AdFormat::AppOpen, u);
}
void MediationSdk::ShowAppOpenAd(const std::string& u) {
    Show(AdFormat::AppOpen, u);
}

// Refers to the live list, which grows with later loads and is emptied by Reset; copy it to
// compare before and after.
const std::vector<MediationSdk::LoadRecord>& MediationSdk::LoadHistory() {
    return S().history;
}
bool MediationSdk::IsBannerShowing(AdFormat f) {
    return BannerFor(f).houseId != 0;
}

}  // namespace sdk::ads
