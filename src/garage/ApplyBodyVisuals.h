#pragma once
#include <cstdint>

#include "platform/Component.h"

// A vinyl button: previews the vinyl on the driven car and makes it the pending vinyl.
class ApplyBodyVisuals : public platform::Component {
public:
    std::int32_t Vinyls_index = 0;
    std::int32_t Price = 0;

    void ApplyVisuals();
    void Start() override;
};
