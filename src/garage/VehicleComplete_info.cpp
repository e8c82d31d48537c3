/*
 * Fills the specification screen from the record of the car on show. Nothing refreshes by itself:
 * ShowCompleteVehicleInfo copies the values into the texts once per call, so it has to be called
 * again after the car or its record changes.
 */
#include "garage/VehicleComplete_info.h"

#include "garage/CurrentCar.h"
#include "garage/Garage_Customization.h"
#include "garage/VehicleDataManager.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

VehicleComplete_info* VehicleComplete_info::instance = nullptr;

void VehicleComplete_info::Start() {
    instance = this;
}

void VehicleComplete_info::OnDestroy() {
    // Leaves the slot alone if another screen has since claimed it.
    if (instance == this) instance = nullptr;
}

namespace {
void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void VehicleComplete_info::ShowCompleteVehicleInfo() {
    vehicleData = CurrentCar::Record();
    // With no record the texts keep what they showed before.
    if (!vehicleData) return;
    const VehicleData& r = *vehicleData;
    // The icon of the car on show, which after browsing is not always the driven one.
    if (vehicle_icon)
        if (Vehicle* v = CurrentCar::ShownVisuals()) vehicle_icon->sprite = v->icon_PNG;
    SetText(name_Txt, r.VehicleName);
    SetText(maker_Text, "Maker: " + r.CompanyName);
    SetText(topSpeed_Txt, "Top Speed: " + std::to_string(r.TopSpeed) + "Km/h");
    SetText(maxTorque_Txt, "Max Torque: " + r.MaxTorque + "Nm");
    // Any value other than Manual reads as Automatic.
    SetText(transmissionType_Txt, std::string("Transmission: ") +
                                      (r.transmissionType == Transmission::Manual ? "Manual" : "Automatic"));
    SetText(mileage_Txt, "Mileage: " + r.Mileage + "Kmpl");
    Garage_Customization* gc = Garage_Customization::instance;
    // The star picture is borrowed from the customization screen; if that screen or the picture is
    // absent, the old one stays.
    auto star = [&](size_t i) {
        if (stars_icon && gc && gc->Stars.size() > i) stars_icon->sprite = gc->Stars[i];
    };
    // The pictures run opposite to the class numbers: class A is 0 but takes picture 2, and class
    // C is 2 but takes picture 0.
    switch (r.Class) {
        case VehicleClass::A:
            SetText(classType_Txt, "Type: Class-A");
            star(2);
            break;
        case VehicleClass::B:
            SetText(classType_Txt, "Type: Class-B");
            star(1);
            break;
        case VehicleClass::C:
            SetText(classType_Txt, "Type: Class-C");
            star(0);
            break;
    }
}
