#pragma once
#include <cstdint>

#include "garage/WheelModel.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class VehicleController;
}

// A rim button: fits the rim on the car on show and makes it the pending rim.
class ApplyWheels : public platform::Component {
public:
    std::int32_t wheel_index = 0;
    std::int32_t Price = 0;
    platform::Ref<platform::VehicleController> car;
    WheelModelPtr wheel;

    void ChangeWheels();
    void Start() override;
};
