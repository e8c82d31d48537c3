#pragma once
#include <cstdint>

#include "platform/Component.h"

// A tyre button: previews the tyre texture and makes it the pending tyre.
class ApplyTire : public platform::Component {
public:
    std::int32_t Tire_index = 0;
    std::int32_t Price = 0;

    void ApplyTires();
    void Start() override;
};
