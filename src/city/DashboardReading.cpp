/*
 * Turns the car's dashboard label into a number, preferring the gameplay handler's car and falling
 * back to the active player vehicle.
 */
#include "city/DashboardReading.h"

#include <charconv>
#include <cstdint>

#include "city/Gameplay_Handler.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

using namespace platform;

int DashboardReading::Parse(const std::string& text) {
    // from_chars alone would accept a minus sign or stop at a letter; this test rejects both.
    // Digits beyond the int32 range fail below and also give 0.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

int DashboardReading::Read(const VehicleController* car) {
    return car ? Parse(car->dashboardSpeedText()) : 0;
}

int DashboardReading::PlayerSpeed() {
    const VehicleController* car = nullptr;
    if (Gameplay_Handler::instance) car = Gameplay_Handler::instance->car_Controller.get();
    if (!car) car = VehicleSceneManager::activePlayerVehicle();
    return Read(car);
}
