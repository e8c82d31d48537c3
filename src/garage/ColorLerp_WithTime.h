#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UI.h"

// Cycles a group of texts through a list of colours, blending from one to the next.
class ColorLerp_WithTime : public platform::Component {
public:
    float lerpTime = 1;
    std::vector<platform::Ref<platform::Text>> ToChangeColors;
    std::vector<platform::Color> Colors;
    platform::Color currentcolor{0, 0, 0, 0};
    platform::Color nextcolor{0, 0, 0, 0};

    void Start() override;
    // A panel hidden and shown again ends the cycle's routine; showing it starts the cycle again.
    void OnEnable() override;

private:
    bool started_ = false;
    platform::Routine Cycle();
    void Paint(const platform::Color& c);
};
