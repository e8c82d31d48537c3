/*
 * Turns a paint number or a vehicle index into a pointer to a member of this object, or nullptr
 * when nothing matches. Callers borrow the pointer, so it must not outlive the GarageData.
 */
#include "garage/GarageData.h"

#include "platform/Log.h"

const std::string* GarageData::ColorValue(int number) const {
    switch (number) {
        case 0:
            return &BlackColorValue;
        case 1:
            return &WhiteColorValue;
        case 2:
            return &GrayColorValue;
        case 3:
            return &GoldColorValue;
        case 4:
            return &GreenColorValue;
        case 5:
            return &RedColorValue;
        case 6:
            return &OrangeColorValue;
        case 7:
            return &BlueColorValue;
        case 8:
            return &YellowColorValue;
        default:
            return nullptr;
    }
}

const platform::Template* GarageData::CarAt(int index) const {
    // With 12 cars, 0 to 11 pass, while -1 and 12 are logged and refused.
    if (index < 0 || index >= static_cast<int>(Cars.size())) {
        platform::Log::Error(platform::Str("GarageData: no car ", index, " (", Cars.size(), " cars)"));
        return nullptr;
    }
    return &Cars[static_cast<size_t>(index)];
}
