/*
 * Fits the catalogue rim of the pressed button to the car on show and records it as pending.
 * ChangeWheels first gathers the car, its data manager, the shop objects and the catalogue, and
 * changes no shared state until all are present and the rim is known to exist. It then updates
 * price, buttons and tick, and fits the rim last.
 */
#include "garage/ApplyWheels.h"

#include "garage/Data_Handler.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/ShopUi.h"
#include "garage/VehicleDataManager.h"
#include "garage/WheelFitting.h"
#include "platform/Log.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

using namespace platform;

void ApplyWheels::Start() {
    Ref<ApplyWheels> self(this);
    shop_ui::BindClick(
        gameObject(),
        [self] {
            if (self) self->ChangeWheels();
        },
        "ApplyWheels");
}

void ApplyWheels::ChangeWheels() {
    GameObject* shown = VehicleSceneManager::currentVehicle();
    car = shown ? shown->GetComponent<VehicleController>() : nullptr;
    VehicleDataManager* manager = shop_ui::CurrentManager("ApplyWheels");
    Garage_Customization* gc = Garage_Customization::instance;
    Data_Handler* shop = Data_Handler::instance;
    const GarageData* catalogue =
        Data_Info_Handler::instance ? Data_Info_Handler::instance->garageData.get() : nullptr;
    if (!car || !manager || !gc || !shop || !catalogue) {
        Log::Error("ApplyWheels: no car, shop or catalogue to fit the rim on");
        return;
    }
    // An entry can exist without a model, so a rim with an empty wheel is refused like an index
    // past the end.
    if (wheel_index < 0 || wheel_index >= static_cast<int>(catalogue->wheels.size()) ||
        !catalogue->wheels[static_cast<size_t>(wheel_index)].wheel) {
        Log::Error(Str("ApplyWheels: there is no rim ", wheel_index));
        return;
    }
    VehicleData& r = *manager->data;
    wheel = catalogue->wheels[static_cast<size_t>(wheel_index)].wheel;
    r.SelectedWheel = wheel;  // in memory only; the next wheel pass resets it

    shop_ui::Pulse(gc->ShowRimsPrice_Txt);
    // Choosing the saved rim again counts as no change: with saved rim 2, pressing rim 2 sets the
    // pending price to 0 and pressing rim 3 sets it to Price.
    gc->WheelIsChanged = wheel_index != r.SavedRim_index;
    GarageMenu_Handler* m = GarageMenu_Handler::instance;
    if (!gc->WheelIsChanged) {
        shop->WheelsPrice = 0;
        if (m && !gc->WidthIsChanged) {
            shop_ui::SetShown(m->SaveRimsData_Btn, false);
            shop_ui::SetShown(m->rewardedWheelsBtn, false);
        }
    } else {
        shop->WheelsPrice = Price;
        if (m) {
            shop_ui::SetShown(m->SaveRimsData_Btn, true);
            shop_ui::SetShown(m->rewardedWheelsBtn, true);
        }
    }
    if (gc->ShowRimsPrice_Txt) gc->ShowRimsPrice_Txt->text = std::to_string(shop->WheelsPrice);
    shop->RimIndex = wheel_index;
    gc->ApplyRimsTickImage(wheel_index);
    // Passes the pending width level, so a width previewed with the slider carries over to the new
    // rim.
    wheel_fitting::Fit(*car, *wheel, *manager, shop->TireWidthIndex);
}
