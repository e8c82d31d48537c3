/*
 * Shows the chosen scoop part on the current car when its button is clicked, and hands its index
 * and price to Data_Handler as the pending choice. The manager supplies both sides of the check:
 * its data for what the car supports and has saved, its vehicleCustomization for the parts
 * themselves.
 */
#include "garage/ApplySkoopers.h"

#include "garage/Data_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/ShopUi.h"
#include "garage/VehicleDataManager.h"
#include "platform/Log.h"

using namespace platform;

void ApplySkoopers::Start() {
    Ref<ApplySkoopers> self(this);
    shop_ui::BindClick(
        gameObject(),
        [self] {
            if (self) self->ChangeSkooper();
        },
        "ApplySkoopers");
}

void ApplySkoopers::ChangeSkooper() {
    VehicleDataManager* manager = shop_ui::CurrentManager("ApplySkoopers");
    if (!manager) return;
    const VehicleData& r = *manager->data;
    const auto* parts = manager->vehicleCustomization ? &manager->vehicleCustomization->Skoopers : nullptr;
    // The null test on parts must come before the size test, which reads through the pointer.
    if (!r.hasSkoopers || !parts || skooper_index < 0 || skooper_index >= static_cast<int>(parts->size())) {
        Log::Error(Str("ApplySkoopers: ", r.VehicleName, " has no scoop ", skooper_index));
        return;
    }
    shop_ui::SetShown((*parts)[static_cast<size_t>(skooper_index)], true);
    if (Data_Handler::instance) Data_Handler::instance->SkoopersIndex = skooper_index;
    // Saving is offered unless this very scoop is already applied: with 1 saved and applied,
    // clicking 1 hides the button and clicking 0 shows it.
    if (GarageMenu_Handler* m = GarageMenu_Handler::instance)
        shop_ui::SetShown(m->SaveSkoopersData_Btn,
                          !r.SkooperIsApplied || skooper_index != r.SavedSkooper_index);
    if (Data_Handler::instance) Data_Handler::instance->SkooperPrice = Price;
    if (Garage_Customization* gc = Garage_Customization::instance)
        shop_ui::ShowPrice(gc->ShowSkoopersPrice_Txt, Price);
}
