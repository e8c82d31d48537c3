/*
 * Draws the adverts from a state snapshot and records, in the same pass, a clickable region for
 * what it drew. The caller keeps the returned layout, asks it what lies under the pointer and
 * hands that region to ActivateAd, which forwards the click to HouseAds. Regions are pushed in
 * drawing order, so what is painted last also wins the hit test.
 */
#include "render/AdPainter.h"

#include <cmath>
#include <string>

#include "render/UiPainter.h"

using namespace platform;
using namespace sdk::ads;

namespace render {

namespace {

const char* FormatLabel(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::AppOpen:
            return "Welcome back";
        case AdFormat::MRec:
            return "Advertisement";
        default:
            return "Advertisement";
    }
}

}  // namespace

// Walks backwards because later regions lie on top. The result points into the regions vector, so
// it must not outlive this layout or a change to the vector.
const AdLayout::Region* AdLayout::Hit(const Vec2& p) const {
    for (auto it = regions.rbegin(); it != regions.rend(); ++it)
        if (it->rect.Contains(p)) return &*it;
    return nullptr;
}

AdLayout PaintAds(UiDrawList& list, Font& font, const HouseAdState& state, int width, int height) {
    AdLayout layout;
    CanvasScaler s = CanvasScaler::ForWindow(width, height);
    float k = s.scale;
    for (const BannerSlotView& b : state.banners) {
        // The top-left slot gets the large box whatever its format says; a banner elsewhere gets
        // the wide strip unless it is an MRec.
        bool mrec = b.format == AdFormat::MRec || b.slot == AdSlot::TopLeft;
        Vec2 size = mrec ? Vec2(300, 250) * k : Vec2(640, 80) * k;
        // Y grows upwards here: the top-left box hangs 20 scaled units below the window's top
        // edge, while the others sit on the bottom edge, centred.
        Rect r;
        if (b.slot == AdSlot::TopLeft)
            r = {{20 * k, height - 20 * k - size.y}, {20 * k + size.x, height - 20 * k}};
        else
            r = {{(width - size.x) / 2, 0}, {(width + size.x) / 2, size.y}};
        list.Quad(r, {0.97f, 0.97f, 0.92f, 1});
        list.Quad({r.min, {r.min.x + 36 * k, r.min.y + 20 * k}}, {0.95f, 0.7f, 0.1f, 1});
        font.Draw(list, "Ad", 14 * k, {r.min, {r.min.x + 36 * k, r.min.y + 20 * k}}, TextAnchor::MiddleCenter,
                  Color::Black(), false);
        font.Draw(list, b.headline, (mrec ? 26 : 28) * k,
                  {r.min + Vec2(40 * k, 4 * k), r.max - Vec2(12 * k, 4 * k)}, TextAnchor::MiddleCenter,
                  {0.1f, 0.1f, 0.15f, 1}, true);
        layout.regions.push_back({r, AdLayout::Action::ClickBanner, b.slot});
    }
    if (state.fullScreen) {
        const FullScreenView& f = *state.fullScreen;
        Rect all{{0, 0}, {float(width), float(height)}};
        list.Quad(all, {0.03f, 0.04f, 0.08f, 0.97f});
        layout.regions.push_back({all, AdLayout::Action::None, AdSlot::FullScreen});  // blocks the game's UI
        Rect card{{width * 0.5f - 420 * k, height * 0.5f - 200 * k},
                  {width * 0.5f + 420 * k, height * 0.5f + 200 * k}};
        list.Quad(card, {0.16f, 0.36f, 0.85f, 1});
        font.Draw(list, FormatLabel(f.format), 24 * k, {card.min, card.max - Vec2(0, 24 * k)},
                  TextAnchor::UpperCenter, {1, 1, 1, 0.8f}, false);
        font.Draw(list, f.headline, 52 * k, {card.min + Vec2(30 * k, 0), card.max - Vec2(30 * k, 0)},
                  TextAnchor::MiddleCenter, Color::White(), true);
        font.Draw(list, "Tap to learn more", 24 * k, {card.min + Vec2(0, 24 * k), card.max},
                  TextAnchor::LowerCenter, {1, 1, 1, 0.8f}, false);
        // Pushed after the backdrop, so a tap on the card opens the advert while a tap beside it
        // hits the backdrop and does nothing.
        layout.regions.push_back({card, AdLayout::Action::ClickFullScreen, AdSlot::FullScreen});
        layout.fullScreen = true;

        std::string status;
        // Rounded up so the text reads 0 only when the time is really over: 2.1 shows 3, and a
        // negative countdown shows 0.
        int secs = static_cast<int>(std::ceil(std::max(f.countdown, 0.0)));
        // A rewarded advert reports its reward even once it can be closed; other formats leave the
        // status empty from then on.
        if (f.format == AdFormat::Rewarded)
            status = f.rewardEarned ? "Reward earned" : "Reward in " + std::to_string(secs) + " s";
        else if (!f.closeEnabled)
            status = "You can close this in " + std::to_string(secs) + " s";
        font.Draw(list, status, 26 * k, {{0, 0}, {float(width), 70 * k}}, TextAnchor::MiddleCenter,
                  {1, 1, 1, 0.9f}, false);
        if (f.closeEnabled) {
            float sz = 64 * k;
            Rect close{{width - 24 * k - sz, height - 24 * k - sz}, {width - 24 * k, height - 24 * k}};
            list.Quad(close, {1, 1, 1, 0.92f});
            font.Draw(list, "X", 36 * k, close, TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.1f, 1}, false);
            // Last in the list, so the button wins over the card where a narrow window makes them
            // overlap.
            layout.regions.push_back({close, AdLayout::Action::Close, AdSlot::FullScreen});
        }
    }
    return layout;
}

bool ActivateAd(const AdLayout::Region& region) {
    switch (region.action) {
        case AdLayout::Action::Close:
            return HouseAds::CloseFullScreen();
        case AdLayout::Action::ClickFullScreen:
            return HouseAds::ClickFullScreen();
        case AdLayout::Action::ClickBanner:
            return HouseAds::ClickBanner(region.slot);
        // The backdrop takes the hit but reports that no advert answered.
        case AdLayout::Action::None:
            return false;
    }
    return false;
}

}  // namespace render
