#pragma once
#include "platform/Component.h"

// Fades the on-screen driving controls out while the player drives with keys or a pad and back in at the
// first touch or click. They stay where they are and still take a touch, which is what brings them back.
class OnScreenControlsFade : public platform::Component {
public:
    void Update() override;
};
