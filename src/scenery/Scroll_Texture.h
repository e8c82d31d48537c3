#pragma once
#include "platform/Component.h"
#include "platform/Graphics.h"

// Slides a material's picture across its surface (water, lava) with the game's clock.
class Scroll_Texture : public platform::Component {
public:
    static Scroll_Texture* instance;
    float Scroll_X = 0.1f;
    float Scroll_Y = 0.1f;
    bool ScrollTheTexture = true;  // kept for the scene; the scroll runs either way
    platform::MaterialPtr material;

    Scroll_Texture() { SetDrawOnly(kFixedUpdateHook); }
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
};
