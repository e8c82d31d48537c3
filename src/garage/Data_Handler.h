#pragma once
#include <cstdint>

#include "platform/Component.h"

// The shop's pending choices and commits. Only the width level is read outside the shop.
class Data_Handler : public platform::Component {
public:
    static Data_Handler* instance;

    std::int32_t TireWidthIndex = 0;  // pending tyre width level

    void OnEnable() override;
    void OnDestroy() override;
};
