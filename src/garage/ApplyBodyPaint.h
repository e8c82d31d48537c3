#pragma once
#include <cstdint>
#include <string>

#include "garage/PaintType.h"
#include "platform/Component.h"

// A paint colour button: previews the colour on the car on show and makes it the pending paint.
class ApplyBodyPaint : public platform::Component {
public:
    PaintType paintType = PaintType::Black;
    std::int32_t Price = 1000;  // every colour costs the same
    std::string Color_Value;
    std::int32_t Paint_index = 0;

    void GetPaintValue();
    void Start() override;
};
