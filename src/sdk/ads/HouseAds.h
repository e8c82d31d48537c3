#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// What the local networks are showing, for the window to draw, and the two things a player can do to
// an advert: close it or click it.
struct FullScreenView {
    int id = 0;
    std::string network;
    AdFormat format = AdFormat::Interstitial;
    std::string headline;
    double countdown = 0;       // seconds left: rewarded until the reward, others until the close button
    bool closeEnabled = false;  // the close button is drawn and answers
    bool rewardEarned = false;
};

struct BannerSlotView {
    int id = 0;
    std::string network;
    AdFormat format = AdFormat::Banner;
    AdSlot slot = AdSlot::BottomCenter;
    std::string headline;
};

struct HouseAdState {
    std::optional<FullScreenView> fullScreen;
    std::vector<BannerSlotView> banners;
};

class HouseAds {
public:
    // --- the window's side ---
    static HouseAdState State();
    // The full-screen advert's view alone, without copying the banners: nullptr when none is up. Valid
    // until the next call into HouseAds.
    static const FullScreenView* FullScreenShown();
    // The close button. False when nothing full-screen is up or its close button is not showing yet.
    static bool CloseFullScreen();
    // A click on the full-screen advert or on the banner in a slot: opens the advertiser's page.
    static bool ClickFullScreen();
    static bool ClickBanner(AdSlot slot);

    // --- the networks' side ---
    struct FullScreenHooks {
        std::function<void()> onReward;  // rewarded countdown ran out
        std::function<void()> onClose;
        std::function<void()> onClick;
    };
    // Opens a full-screen advert. rewardSeconds > 0 makes it a rewarded one (closable at any time, the
    // reward only at the end); otherwise the close button appears after closeDelay. Returns 0 when another
    // full-screen advert is already up.
    static int OpenFullScreen(const std::string& network, AdFormat format, const std::string& headline,
                              double rewardSeconds, double closeDelay, FullScreenHooks hooks);
    static bool IsFullScreenShowing();
    static int ShowBanner(const std::string& network, AdFormat format, AdSlot slot,
                          const std::string& headline, std::function<void()> onClick);
    static void HideBanner(int id);
    // Runs the countdowns (real time).
    static void Tick(double now);
    static void Reset();
};

}  // namespace sdk::ads
