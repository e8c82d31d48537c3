#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "platform/vehicle/VehicleController.h"

// The city's speedometer: the car's dashboard speed on a bar and in figures, the bar green up to
// 100 km/h, yellow to 200 and red above.
class SpeedMeterContainer : public platform::Component {
public:
    static constexpr int kGreenUpTo = 100;
    static constexpr int kYellowUpTo = 200;

    platform::Ref<platform::Slider> SpeedMeter;
    platform::Ref<platform::Slider> RpmMeter;
    platform::Ref<platform::Image> SpeedFill_img;
    platform::Ref<platform::Image> RpmFill_img;
    platform::Ref<platform::Text> Speed_text;
    platform::Ref<platform::Text> Rpm_text;
    platform::Ref<platform::VehicleController> car_Controller;

    static platform::Color BandColour(int kmh);

    void OnEnable() override;
    void Update() override;
};
