#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

// The tyre-width slider: previews the width level on every wheel and makes it the pending width.
class ApplyTireWidth : public platform::Component {
public:
    static ApplyTireWidth* instance;

    std::vector<std::int32_t> Prices;  // price per width level
    platform::Ref<platform::Slider> slider;
    std::int32_t currentWheelWidthPrice = 0;

    void ChangeWidth();
    void DisableAllTireWidthSelections();
    // Writes the slider's level into the current record without saving it.
    void SaveWidth();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};
