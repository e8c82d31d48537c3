#pragma once
#include <string>

namespace platform {
class VehicleController;
}

// The speed the city's pedestrians and cameras go by: the car's dashboard km/h label as a whole number.
class DashboardReading {
public:
    // Text that is not a plain whole number (empty, signs, letters, too long) reads as 0.
    static int Parse(const std::string& text);
    // The current player car's reading; 0 without a car.
    static int PlayerSpeed();
    static int Read(const platform::VehicleController* car);
};
