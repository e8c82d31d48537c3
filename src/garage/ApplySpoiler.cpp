/*
 * Turns a press of one spoiler button into a preview and a pending choice. Start binds the press
 * to ChangeSpoiler, which shows the part on the current car and leaves its index and price in
 * Data_Handler; the car's record is only read here.
 */
#include "garage/ApplySpoiler.h"

#include "garage/Data_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/ShopUi.h"
#include "garage/VehicleDataManager.h"
#include "platform/Log.h"

using namespace platform;

void ApplySpoiler::Start() {
    Ref<ApplySpoiler> self(this);
    shop_ui::BindClick(
        gameObject(),
        [self] {
            if (self) self->ChangeSpoiler();
        },
        "ApplySpoiler");
}

void ApplySpoiler::ChangeSpoiler() {
    VehicleDataManager* manager = shop_ui::CurrentManager("ApplySpoiler");
    if (!manager) return;
    const VehicleData& r = *manager->data;
    const auto* parts = manager->vehicleCustomization ? &manager->vehicleCustomization->Spoilers : nullptr;
    // The index has to fall inside this car's own list: with three spoilers, 0 to 2 pass, while 3
    // is logged and leaves the pending choice untouched.
    if (!r.hasSpoilers || !parts || spoiler_index < 0 || spoiler_index >= static_cast<int>(parts->size())) {
        Log::Error(Str("ApplySpoiler: ", r.VehicleName, " has no spoiler ", spoiler_index));
        return;
    }
    shop_ui::SetShown((*parts)[static_cast<size_t>(spoiler_index)], true);
    if (Data_Handler::instance) Data_Handler::instance->SpoilersIndex = spoiler_index;
    // Saving is offered unless this very spoiler is already applied and saved.
    if (GarageMenu_Handler* m = GarageMenu_Handler::instance)
        shop_ui::SetShown(m->SaveSpoilersData_Btn,
                          !r.SpoilerIsApplied || spoiler_index != r.SavedSpoiler_index);
    if (Data_Handler::instance) Data_Handler::instance->SpoilerPrice = Price;
    if (Garage_Customization* gc = Garage_Customization::instance)
        shop_ui::ShowPrice(gc->ShowSpoilersPrice_Txt, Price);
}
