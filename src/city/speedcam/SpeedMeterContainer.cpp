/*
 * Looks up a car each time the meter is enabled, then redraws the bar, figures and colour from a
 * single reading per frame so that they agree. Without a car, Update leaves the display as it is.
 */
#include "city/speedcam/SpeedMeterContainer.h"

#include "city/DashboardReading.h"
#include "platform/Engine.h"
#include "platform/vehicle/VehicleSceneManager.h"

using namespace platform;

// Both limits are inclusive: 100 is green, 101 and 200 are yellow, 201 is red.
Color SpeedMeterContainer::BandColour(int kmh) {
    if (kmh <= kGreenUpTo) return Color(0, 1, 0, 1);
    if (kmh <= kYellowUpTo) return Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1);
    return Color(1, 0, 0, 1);
}

void SpeedMeterContainer::OnEnable() {
    // The player's car, not whichever traffic car the scene lists first.
    VehicleController* car = VehicleSceneManager::activePlayerVehicle();
    // With no active player vehicle, whichever controller the search finds has to do.
    if (!car) car = Engine::Get().FindObjectOfType<VehicleController>();
    car_Controller = car;
    if (!car) return;
    if (SpeedMeter) SpeedMeter->maxValue = car->maxSpeed;
    if (RpmMeter) RpmMeter->maxValue = car->maxEngineRPM;
}

void SpeedMeterContainer::Update() {
    if (!car_Controller) return;
    const int kmh = DashboardReading::Read(car_Controller.get());
    if (SpeedMeter) SpeedMeter->SetValue(static_cast<float>(kmh));
    if (Speed_text) Speed_text->text = std::to_string(kmh);
    if (SpeedFill_img) SpeedFill_img->color = BandColour(kmh);
}
