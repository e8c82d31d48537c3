#pragma once
#include "platform/Component.h"
#include "platform/Graphics.h"

// Makes the direction arrow glow and pulse, so it reads against any sky or road.
class ArrowEmission_Script : public platform::Component {
public:
    ArrowEmission_Script() { SetDrawOnly(kUpdateHook); }  // the pulse is the material's glow
    platform::MaterialPtr ArrowMat;
    platform::Color glow{1.0f, 0.55f, 0.05f, 1};

    // Turns the glow on; the pulse follows every frame. Returns at once.
    void StartEmission();
    void OnEnable() override { StartEmission(); }
    void Update() override;
};
