#pragma once
#include <vector>

#include "render/Font.h"
#include "render/UiDrawList.h"
#include "sdk/ads/HouseAds.h"

namespace render {

// Where the adverts on screen are this frame, for the pointer.
struct AdLayout {
    enum class Action { None, Close, ClickFullScreen, ClickBanner };
    struct Region {
        Rect rect;
        Action action = Action::None;
        sdk::ads::AdSlot slot = sdk::ads::AdSlot::BottomCenter;
    };
    std::vector<Region> regions;  // later ones on top
    bool fullScreen = false;      // a full-screen advert covers (and blocks) everything else
    // The top-most region under a point, or null.
    const Region* Hit(const Vec2& p) const;
};

// Draws the house adverts the local networks show: banners in their slots and the full-screen advert
// with its countdown and close button, over everything else.
AdLayout PaintAds(UiDrawList& list, Font& font, const sdk::ads::HouseAdState& state, int width, int height);

// Performs what a click on a region does; returns whether the advert answered.
bool ActivateAd(const AdLayout::Region& region);

}  // namespace render
