#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "garage/Wheels.h"
#include "platform/GameObject.h"

// The vehicle catalogue: read-only once loaded, shared by every scene through Data_Info_Handler.
class GarageData {
public:
    std::vector<platform::Template> Cars;  // one car template per vehicle index
    std::int32_t SavedWheelIndex = 0;      // carried; nothing reads it
    std::vector<Wheels> wheels;

    std::string BlackColorValue;
    std::string WhiteColorValue;
    std::string GrayColorValue;
    std::string GoldColorValue;
    std::string GreenColorValue;
    std::string RedColorValue;
    std::string OrangeColorValue;
    std::string BlueColorValue;
    std::string YellowColorValue;

    static constexpr int kColorCount = 9;
    // The car template at a vehicle index (one read from the profile, say); nullptr, logged, outside Cars.
    const platform::Template* CarAt(int index) const;
    // The colour string of a paint number (0 black .. 8 yellow); nullptr for any other number.
    const std::string* ColorValue(int number) const;
};

using GarageDataPtr = std::shared_ptr<const GarageData>;
