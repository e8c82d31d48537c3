#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Shakes its interface element sideways for a moment (a refused purchase), then puts it back exactly
// where it was. Runs in real time, so it also shows while the game is paused.
class UiShake : public platform::Component {
public:
    float duration = 0.45f;
    float amplitude = 10.0f;  // design pixels
    float frequency = 18.0f;  // swings per second

    // Starts (or restarts) the shake of the element's own position.
    void Shake();
    bool shaking() const { return remaining_ > 0; }
    // The shake of go's element, added on first use.
    static UiShake* On(platform::GameObject* go);

    void Update() override;
    void OnDisable() override;

private:
    void Restore();
    platform::Vec2 rest_{0, 0};
    float remaining_ = 0;
};
