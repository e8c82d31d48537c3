/*
 * Declares the information screen, whose texts and pictures may each be left unassigned.
 */
#pragma once
#include "garage/VehicleData.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

// The car-information screen: the full specification of the car on show.
class VehicleComplete_info : public platform::Component {
public:
    static VehicleComplete_info* instance;

    platform::Ref<platform::Image> vehicle_icon, stars_icon;
    platform::Ref<platform::Text> name_Txt, maker_Text, classType_Txt, topSpeed_Txt, maxTorque_Txt,
        transmissionType_Txt, mileage_Txt;
    // Fetched anew by each ShowCompleteVehicleInfo call, so it can be null when no car has a
    // record.
    VehicleDataPtr vehicleData;

    void ShowCompleteVehicleInfo();

    void Start() override;
    void OnDestroy() override;
};
