#pragma once
#include <cstdint>

#include "garage/PaintType.h"
#include "platform/Component.h"

// A rim colour button: previews the colour on the driven car's rims; it is bought with the rims.
class ApplyRimPaint : public platform::Component {
public:
    PaintType paintType = PaintType::Black;
    std::int32_t index = 0;

    void GetPaintValue();
    void Start() override;
};
