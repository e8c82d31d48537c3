/*
 * Keeps the one full-screen advert and the banners on show in a single static state, which the
 * window reads to draw. A network opens an advert with hooks; Tick then runs its countdown, and a
 * close or click from the window calls the matching hook. Hooks run directly inside these calls,
 * so a hook may come back into HouseAds while its caller is still on the stack.
 */
#include "sdk/ads/HouseAds.h"

#include <algorithm>

#include "sdk/MainLoopQueue.h"

namespace sdk::ads {
namespace {
struct FullScreen {
    FullScreenView view;
    double openedAt = 0;
    double rewardSeconds = 0;
    double closeDelay = 0;
    HouseAds::FullScreenHooks hooks;
};
struct Banner {
    BannerSlotView view;
    std::function<void()> onClick;
};
struct HouseState {
    std::optional<FullScreen> fullScreen;
    std::vector<Banner> banners;
    int nextId = 0;
};
HouseState& S() {
    static HouseState s;
    return s;
}
// Works the countdown out afresh from the opening time, so uneven ticks add no drift. With
// closeDelay 5, an advert opened at 100 shows 2 and no close button at 103, then 0 and the button
// at 105.
void Refresh(FullScreen& f, double now) {
    const double elapsed = now - f.openedAt;
    if (f.rewardSeconds > 0) {
        f.view.countdown = std::max(0.0, f.rewardSeconds - elapsed);
        f.view.closeEnabled = true;
    } else {
        f.view.countdown = std::max(0.0, f.closeDelay - elapsed);
        f.view.closeEnabled = f.view.countdown <= 0;
    }
}
}  // namespace

HouseAdState HouseAds::State() {
    HouseAdState out;
    if (S().fullScreen) out.fullScreen = S().fullScreen->view;
    for (auto& b : S().banners) out.banners.push_back(b.view);
    return out;
}

const FullScreenView* HouseAds::FullScreenShown() {
    return S().fullScreen ? &S().fullScreen->view : nullptr;
}

bool HouseAds::CloseFullScreen() {
    auto& fs = S().fullScreen;
    if (!fs) return false;
    // Refreshed here so the answer follows the current time, not the last Tick.
    Refresh(*fs, sdk::MainLoopQueue::Now());
    if (!fs->view.closeEnabled) return false;
    // The hook is moved out and the slot emptied first, so a hook that opens the next advert finds
    // the slot free.
    auto onClose = std::move(fs->hooks.onClose);
    fs.reset();
    if (onClose) onClose();
    return true;
}

bool HouseAds::ClickFullScreen() {
    auto& fs = S().fullScreen;
    if (!fs || !fs->hooks.onClick) return false;
    // A copy, because a hook that closes the advert would destroy the function while it runs.
    auto onClick = fs->hooks.onClick;
    onClick();
    return true;
}

bool HouseAds::ClickBanner(AdSlot slot) {
    for (auto& b : S().banners)
        if (b.view.slot == slot && b.onClick) {
            auto onClick = b.onClick;
            onClick();
            return true;
        }
    return false;
}

int HouseAds::OpenFullScreen(const std::string& network, AdFormat format, const std::string& headline,
                             double rewardSeconds, double closeDelay, FullScreenHooks hooks) {
    HouseState& s = S();
    if (s.fullScreen) return 0;
    FullScreen f;
    // Ids start at 1 and are shared with banners, which leaves 0 to mean refused.
    f.view.id = ++s.nextId;
    f.view.network = network;
    f.view.format = format;
    f.view.headline = headline;
    f.openedAt = sdk::MainLoopQueue::Now();
    f.rewardSeconds = rewardSeconds;
    f.closeDelay = closeDelay;
    f.hooks = std::move(hooks);
    Refresh(f, f.openedAt);
    s.fullScreen = std::move(f);
    return s.fullScreen->view.id;
}

bool HouseAds::IsFullScreenShowing() {
    return S().fullScreen.has_value();
}

int HouseAds::ShowBanner(const std::string& network, AdFormat format, AdSlot slot,
                         const std::string& headline, std::function<void()> onClick) {
    HouseState& s = S();
    Banner b;
    b.view = {++s.nextId, network, format, slot, headline};
    b.onClick = std::move(onClick);
    s.banners.push_back(std::move(b));
    return s.nextId;
}

void HouseAds::HideBanner(int id) {
    std::erase_if(S().banners, [id](const Banner& b) { return b.view.id == id; });
}

// The time passed in must be on the same clock as MainLoopQueue::Now(), which set openedAt.
void HouseAds::Tick(double now) {
    auto& fs = S().fullScreen;
    if (!fs) return;
    Refresh(*fs, now);
    if (fs->rewardSeconds > 0 && fs->view.countdown <= 0 && !fs->view.rewardEarned) {
        // Set before the hook runs, so later ticks at zero do not give the reward again.
        fs->view.rewardEarned = true;
        auto onReward = fs->hooks.onReward;
        if (onReward) onReward();
    }
}

void HouseAds::Reset() {
    S() = HouseState{};
}

}  // namespace sdk::ads
