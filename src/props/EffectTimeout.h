#pragma once
#include "platform/Component.h"

// A one-off screen effect: switches its object off again a while after it was shown.
class EffectTimeout : public platform::Component {
public:
    float seconds = 1.0f;  // game time

    void OnEnable() override;
};
