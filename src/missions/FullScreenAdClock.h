#pragma once
#include "platform/Component.h"

// Holds a level's clock while a full-screen advert (interstitial, rewarded, app-open) covers it, so the
// level timer, hazards and physics wait for the player; the player's own pause stays as it was. A level
// that is being left (the loading screen runs) goes on loading behind the advert.
class FullScreenAdClock : public platform::Component {
public:
    void LateUpdate() override;
    void OnDisable() override;
};
