/*
 * Acts as a local ad network: it decides loads by dice, draws its adverts through HouseAds and
 * reports back through the main loop queue. A load is decided when it is requested and answered
 * after the configured latency, and showing an advert posts its events for a later pump. All ads
 * share one DirectState with the behaviour, the dice and the counters, so Configure belongs before
 * the first load. Posted callbacks hold ads, banners and loaders weakly, so the game has to keep
 * its own shared pointer to whatever it still wants to hear from.
 */
#include "sdk/ads/DirectAds.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/GameObject.h"
#include "sdk/MainLoopQueue.h"
#include "sdk/ads/HouseAds.h"

namespace sdk::ads {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;
namespace {
constexpr const char* kNetworkName = "LocalDirectNetwork";
// Codes reported in AdError: no fill for a lost fill roll, invalid request for an empty unit id,
// already used for a repeated show, and internal for the other failed shows.
constexpr int kErrorNoFill = 3;
constexpr int kErrorInvalidRequest = 1;
constexpr int kErrorAlreadyUsed = 19;
constexpr int kErrorInternal = 0;

// Ties a native advert to the loader that delivered it, because click and impression events are
// raised on the loader. Both links are weak, so this list keeps neither alive.
struct NativeWatch {
    std::weak_ptr<AdLoader> loader;
    std::weak_ptr<NativeAd> ad;
};
struct DirectState {
    NetworkBehaviour behaviour;
    NetworkDice dice;
    bool mainThreadEvents = false;
    bool initialized = false;
    // Number of the current run; Reset raises it so that callbacks posted earlier can be told
    // apart.
    unsigned epoch = 0;
    int responses = 0;
    std::map<AdFormat, int> loads;
    std::map<AdFormat, std::string> lastUnit;
    std::vector<NativeWatch> natives;
};
DirectState& S() {
    static DirectState s;
    return s;
}

// Posts fn for a later pump, never running it inside the caller. The epoch is captured at posting
// and compared when the callback runs: one posted in epoch 3 does nothing if Reset has moved the
// state to epoch 4.
void Raise(std::function<void()> fn, double delay = 0) {
    const unsigned epoch = S().epoch;
    sdk::MainLoopQueue::Post(
        [epoch, fn = std::move(fn)] {
            if (S().epoch == epoch) fn();
        },
        delay);
}

ResponseInfo NewResponse() {
    return {"local-" + std::to_string(++S().responses), kNetworkName};
}
AdValue PaidValue() {
    // The value is in millionths of a dollar: the default 0.002 gives 2000.
    return {static_cast<int64_t>(S().behaviour.revenuePerImpression * 1e6), "USD"};
}

// Decides a load now (so the seed alone fixes the outcome) and answers after the latency.
std::optional<AdError> DecideLoad(AdFormat format, const std::string& unit) {
    DirectState& s = S();
    // Counted and remembered before the checks, so refused loads show up in LoadCount and LastUnit
    // too. An empty unit returns before the roll and uses up no draw.
    ++s.loads[format];
    s.lastUnit[format] = unit;
    if (unit.empty()) return AdError{kErrorInvalidRequest, "Invalid request: empty ad unit id"};
    if (!s.dice.Roll(s.behaviour.FillFor(format))) return AdError{kErrorNoFill, "No fill"};
    return std::nullopt;
}

// The callback gets either an advert or an error, not both. The advert is created when the answer
// is delivered and handed over as a shared pointer, so it is gone after the callback unless the
// receiver keeps it.
template <typename Ad>
void LoadFullScreen(AdFormat format, const std::string& unit,
                    std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> cb) {
    auto error = DecideLoad(format, unit);
    Raise(
        [unit, error, cb = std::move(cb)] {
            if (error) return cb(nullptr, error);
            auto ad = std::make_shared<Ad>(unit);
            cb(ad, std::nullopt);
        },
        S().behaviour.loadLatency);
}
}  // namespace

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message;
}
std::string ResponseInfo::ToString() const {
    return "{ ResponseId: " + responseId + ", Adapter: " + adapter + " }";
}

void DirectAds::Configure(const NetworkBehaviour& behaviour, uint32_t seed) {
    S().behaviour = behaviour;
    // Unsigned arithmetic wraps, so every seed is valid; seed 1 gives 40510. Seeding again
    // restarts the sequence of draws.
    S().dice.Seed(seed * 40503u + 7);
}
void DirectAds::Reset() {
    // Read before the state is replaced, because a fresh DirectState starts at epoch 0 and old
    // callbacks could then match again.
    const unsigned epoch = S().epoch + 1;
    S() = DirectState{};
    S().epoch = epoch;
}
void DirectAds::SetRaiseEventsOnMainThread(bool value) {
    S().mainThreadEvents = value;
}

void DirectAds::Initialize(std::function<void()> onComplete) {
    // Thrown straight to the caller before anything is posted, so onComplete is not called in this
    // case.
    if (S().behaviour.initThrows) throw std::runtime_error("direct network failed to start");
    Raise(
        [onComplete = std::move(onComplete)] {
            // Set before the callback, so that code in onComplete already sees IsInitialized
            // return true.
            S().initialized = true;
            if (onComplete) onComplete();
        },
        S().behaviour.initLatency);
}
bool DirectAds::IsInitialized() {
    return S().initialized;
}
int DirectAds::LoadCount(AdFormat format) {
    return S().loads[format];
}
std::string DirectAds::LastUnit(AdFormat format) {
    return S().lastUnit[format];
}

// ---------------------------------------------------------------- full-screen adverts

FullScreenAd::FullScreenAd(AdFormat format, std::string unit)
    : format_(format), unit_(std::move(unit)), response_(NewResponse()) {}

// Common path of all full-screen formats; a non-empty onReward makes it a rewarded show. The ad
// must be owned by a shared pointer, or shared_from_this throws.
void FullScreenAd::Present(std::function<void()> onReward) {
    std::weak_ptr<FullScreenAd> weak = shared_from_this();
    // Gives the ad only while it exists and has not been destroyed. Events posted earlier
    // therefore go quiet after a destroy, without keeping the ad in memory.
    auto alive = [weak]() -> std::shared_ptr<FullScreenAd> {
        auto ad = weak.lock();
        return ad && !ad->destroyed_ ? ad : nullptr;
    };
    // The roll comes last, so a show that is refused for another reason uses up no draw.
    if (!CanShowAd() || HouseAds::IsFullScreenShowing() || S().dice.Roll(S().behaviour.displayFailRate)) {
        // The error is chosen before used_ is set, otherwise a first failure would be reported as
        // a repeated show. A failed show spends the ad as well.
        const AdError error = used_ ? AdError{kErrorAlreadyUsed, "The ad has already been shown"}
                                    : AdError{kErrorInternal, "The ad could not be shown"};
        used_ = true;
        Raise([alive, error] {
            if (auto ad = alive()) ad->OnAdFullScreenContentFailed.Invoke(error);
        });
        return;
    }
    used_ = true;
    HouseAds::FullScreenHooks hooks;
    if (onReward)
        hooks.onReward = [alive, onReward] {
            // Checked at the moment the reward is earned. The posted onReward is not tied to the
            // ad, so a reward once earned still arrives if the ad is destroyed before the next
            // pump.
            if (!alive()) return;
            const int times = S().behaviour.duplicateRewardEvent ? 2 : 1;
            for (int i = 0; i < times; ++i) Raise(onReward);
        };
    hooks.onClose = [alive] {
        Raise([alive] {
            if (auto ad = alive()) ad->OnAdFullScreenContentClosed.Invoke();
        });
    };
    hooks.onClick = [alive] {
        Raise([alive] {
            if (auto ad = alive()) ad->OnAdClicked.Invoke();
        });
    };
    // Zero for formats without a reward, which pass a null onReward.
    const double rewardSeconds = onReward ? S().behaviour.rewardedSeconds : 0;
    HouseAds::OpenFullScreen(kNetworkName, format_, std::string("Test advert: ") + FormatKey(format_),
                             rewardSeconds, S().behaviour.interstitialCloseDelay, std::move(hooks));
    const AdValue value = PaidValue();
    Raise([alive, value] {
        // The local pointer keeps the ad in memory while its handlers run. A handler may still
        // destroy it, hence the second check before the paid event.
        auto ad = alive();
        if (!ad) return;
        ad->OnAdFullScreenContentOpened.Invoke();
        ad->OnAdImpressionRecorded.Invoke();
        if (auto again = alive()) again->OnAdPaid.Invoke(value);
    });
}

void RewardedAd::Load(const std::string& unit, const AdRequest&, LoadCallback cb) {
    LoadFullScreen<RewardedAd>(AdFormat::Rewarded, unit, std::move(cb));
}
void RewardedAd::Show(std::function<void(Reward)> userEarnedReward) {
    // Wrapped so that Present receives a non-empty function even when the caller passed none; the
    // countdown then still applies.
    auto earned = [cb = std::move(userEarnedReward)] {
        if (cb) cb(Reward{"Reward", 1});
    };
    Present(earned);
}
void InterstitialAd::Load(const std::string& unit, const AdRequest&, LoadCallback cb) {
    LoadFullScreen<InterstitialAd>(AdFormat::Interstitial, unit, std::move(cb));
}
void InterstitialAd::Show() {
    Present(nullptr);
}
void AppOpenAd::Load(const std::string& unit, const AdRequest&, LoadCallback cb) {
    LoadFullScreen<AppOpenAd>(AdFormat::AppOpen, unit, std::move(cb));
}
void AppOpenAd::Show() {
    Present(nullptr);
}

// ---------------------------------------------------------------- banners

BannerView::BannerView(std::string unit, AdSize size, AdPosition) : unit_(std::move(unit)), size_(size) {}
BannerView::~BannerView() {
    // The id is 0 when no banner is up, which includes the time after Destroy.
    if (houseId_) HouseAds::HideBanner(houseId_);
}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    const AdFormat format = size_ == AdSize::MediumRectangle ? AdFormat::MRec : AdFormat::Banner;
    // Decided at the call, so the order of requests alone fixes the draws, whatever the latency.
    auto error = DecideLoad(format, unit_);
    std::weak_ptr<BannerView> weak = shared_from_this();
    Raise(
        [weak, error] {
            auto view = weak.lock();
            if (!view || view->destroyed_) return;
            if (error) {
                // A failed load also takes down a banner that an earlier load had put up.
                view->loaded_ = false;
                view->UpdateDisplay();
                view->OnBannerAdLoadFailed.Invoke(*error);
                return;
            }
            view->loaded_ = true;
            view->impressionSent_ = false;
            view->response_ = NewResponse();
            // The display is brought up to date before the event, so a handler that calls Hide or
            // Destroy acts on the current state.
            view->UpdateDisplay();
            view->OnBannerAdLoaded.Invoke();
        },
        S().behaviour.loadLatency);
}

void BannerView::Show() {
    visible_ = true;
    UpdateDisplay();
}
void BannerView::Hide() {
    visible_ = false;
    UpdateDisplay();
}
void BannerView::Destroy() {
    // Final: later loads return at once and an answer still on its way is dropped.
    destroyed_ = true;
    loaded_ = false;
    UpdateDisplay();
}

// Brings the drawn banner in line with the three flags, and is called after each change to them.
// houseId_ is non-zero while a banner is drawn, so repeated calls with the same result do nothing.
// Show and LoadAd can come in either order; the banner appears once both have taken effect.
void BannerView::UpdateDisplay() {
    const bool show = visible_ && loaded_ && !destroyed_;
    if (show && !houseId_) {
        const bool mrec = size_ == AdSize::MediumRectangle;
        std::weak_ptr<BannerView> weak = weak_from_this();
        houseId_ = HouseAds::ShowBanner(kNetworkName, mrec ? AdFormat::MRec : AdFormat::Banner,
                                        mrec ? AdSlot::TopLeft : AdSlot::BottomCenter,
                                        mrec ? "Test advert: MRec" : "Test advert: Banner", [weak] {
                                            Raise([weak] {
                                                if (auto v = weak.lock()) v->OnAdClicked.Invoke();
                                            });
                                        });
        // Hiding and showing the same loaded banner again does not count a second impression.
        if (!impressionSent_) {
            impressionSent_ = true;
            const AdValue value = PaidValue();
            Raise([weak, value] {
                auto v = weak.lock();
                if (!v || v->destroyed_) return;
                v->OnAdImpressionRecorded.Invoke();
                v->OnAdPaid.Invoke(value);
            });
        }
    } else if (!show && houseId_) {
        HouseAds::HideBanner(houseId_);
        houseId_ = 0;
    }
}

// ---------------------------------------------------------------- native adverts

namespace {
// All roles share one list, since clicks and impressions just need to know whether an object
// belongs to the advert. Null is refused and reported as false.
bool Register(std::vector<Ref<GameObject>>& views, GameObject* obj) {
    if (!obj) return false;
    views.emplace_back(obj);
    return true;
}
TexturePtr Swatch(const std::string& name, const Color& c) {
    auto t = std::make_shared<Texture>(name, 8, 8);
    t->Fill(c);
    return t;
}
struct HouseNative {
    const char* headline;
    const char* body;
    const char* advertiser;
    const char* callToAction;
};
// The picker takes its range from the size of this table, so a new row needs no other change,
// though it alters which advert a seed yields.
constexpr HouseNative kHouseNatives[] = {
    {"Test Ad: Puzzle Quest", "Match three gems and beat 500 levels.", "Local Test Studio", "INSTALL"},
    {"Test Ad: Racing Tyres", "Grip the road in every weather.", "Local Test Garage", "SHOP NOW"},
    {"Test Ad: Word Garden", "Grow words, relax and learn.", "Local Test Games", "PLAY"},
};
}  // namespace

bool NativeAd::RegisterIconImageGameObject(GameObject* o) {
    return Register(views_, o);
}
bool NativeAd::RegisterAdChoicesLogoGameObject(GameObject* o) {
    return Register(views_, o);
}
bool NativeAd::RegisterHeadlineTextGameObject(GameObject* o) {
    return Register(views_, o);
}
bool NativeAd::RegisterCallToActionGameObject(GameObject* o) {
    return Register(views_, o);
}
bool NativeAd::RegisterAdvertiserTextGameObject(GameObject* o) {
    return Register(views_, o);
}
bool NativeAd::RegisterBodyTextGameObject(GameObject* o) {
    return Register(views_, o);
}

bool NativeAd::Click(GameObject* view) {
    for (auto& v : views_)
        if (v.get() == view && view) {
            for (auto& w : S().natives)
                if (w.ad.lock().get() == this)
                    if (auto loader = w.loader.lock()) {
                        std::weak_ptr<AdLoader> weak = loader;
                        Raise([weak] {
                            if (auto l = weak.lock()) l->OnNativeAdClicked.Invoke();
                        });
                    }
            // True means that the view is registered, even if the loader is gone and no event was
            // posted.
            return true;
        }
    return false;
}

void AdLoader::LoadAd(const AdRequest&) {
    auto error = DecideLoad(AdFormat::Native, unit_);
    // Picked now and even for a failed load, so the draws follow the order of requests and not the
    // arrival of answers.
    const int pick = S().dice.Pick(static_cast<int>(std::size(kHouseNatives)));
    std::weak_ptr<AdLoader> weak = shared_from_this();
    Raise(
        [weak, error, pick] {
            auto loader = weak.lock();
            if (!loader) return;
            if (error) return loader->OnAdFailedToLoad.Invoke(*error);
            auto ad = std::make_shared<NativeAd>();
            const HouseNative& h = kHouseNatives[pick];
            ad->headline_ = h.headline;
            ad->body_ = h.body;
            ad->advertiser_ = h.advertiser;
            ad->callToAction_ = h.callToAction;
            ad->icon_ = Swatch("native-icon", Color{0.2f, 0.5f, 0.9f, 1});
            ad->adChoices_ = Swatch("native-adchoices", Color{0.1f, 0.7f, 0.9f, 1});
            // Registered before the event. If no handler keeps the advert, its weak link expires
            // and the next tick removes the entry.
            S().natives.push_back({loader, ad});
            loader->OnNativeAdLoaded.Invoke(ad);
        },
        S().behaviour.loadLatency);
}

// Meant to run each frame: an advert whose views are all inactive is looked at again on the next
// call. One active view is enough for the impression; its place on the screen is not tested.
void AdLoader::TickImpressions() {
    auto& natives = S().natives;
    std::erase_if(natives, [](const NativeWatch& w) { return w.loader.expired() || w.ad.expired(); });
    for (size_t i = 0; i < natives.size(); ++i) {
        auto ad = natives[i].ad.lock();
        if (!ad || ad->impressionRecorded_) continue;
        bool onScreen = false;
        for (auto& v : ad->views_)
            if (v && v->activeInHierarchy()) onScreen = true;
        if (!onScreen) continue;
        // Marked before posting, so the next frames do not report the same advert again.
        ad->impressionRecorded_ = true;
        std::weak_ptr<AdLoader> weak = natives[i].loader;
        Raise([weak] {
            if (auto l = weak.lock()) l->OnNativeAdImpression.Invoke();
        });
    }
}

}  // namespace sdk::ads
