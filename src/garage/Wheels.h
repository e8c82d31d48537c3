#pragma once
#include <cstdint>

#include "garage/WheelModel.h"

// An entry of the catalogue's rims list.
struct Wheels {
    WheelModelPtr wheel;
    std::int32_t price = 0;  // carried; the rims shop prices come from its buttons
};
