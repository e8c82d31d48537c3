#pragma once
#include "platform/Component.h"
#include "platform/Graphics.h"

// A ring of low hills far off round the camera, so the horizon is never a flat edge; the fog blends it
// into the sky. It follows the camera across the ground and never comes nearer.
class DistantHills : public platform::Component {
public:
    float radius = 520;

    DistantHills() { SetDrawOnly(kLateUpdateHook); }

    static platform::MeshPtr Mesh(float radius);
    void Awake() override;
    void LateUpdate() override;
};
