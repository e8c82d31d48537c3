/*
 * Puts a vinyl texture on the driven car's body material when its button is clicked, then records
 * the index and price in Data_Handler as the pending choice. The manager's data says whether the
 * car takes vinyls and which one it already has, while the textures come from the driven car's
 * visuals.
 */
#include "garage/ApplyBodyVisuals.h"

#include "garage/CurrentCar.h"
#include "garage/Data_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/ShopUi.h"
#include "garage/VehicleDataManager.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

void ApplyBodyVisuals::Start() {
    Ref<ApplyBodyVisuals> self(this);
    shop_ui::BindClick(
        gameObject(),
        [self] {
            if (self) self->ApplyVisuals();
        },
        "ApplyBodyVisuals");
}

void ApplyBodyVisuals::ApplyVisuals() {
    VehicleDataManager* manager = shop_ui::CurrentManager("ApplyBodyVisuals");
    if (!manager || !Vehicles_Data_Container::instance) return;
    const VehicleData& r = *manager->data;
    Vehicle* v = CurrentCar::DrivenVisuals();
    if (!v) return;
    // Checked before the material is touched, so a bad index leaves the car's look and the pending
    // vinyl as they were.
    if (!r.hasVinyls || Vinyls_index < 0 || Vinyls_index >= static_cast<int>(v->Vinyls.size())) {
        Log::Error(Str("ApplyBodyVisuals: ", r.VehicleName, " has no vinyl ", Vinyls_index));
        return;
    }
    if (v->BodyMaterial) {
        // The material colour multiplies the texture, so white lets the vinyl show in its own
        // colours.
        v->BodyMaterial->SetColor(Color(1, 1, 1, 1));
        v->BodyMaterial->SetMainTexture(v->Vinyls[static_cast<size_t>(Vinyls_index)]);
    }
    if (Data_Handler::instance) Data_Handler::instance->VinylsIndex = Vinyls_index;
    // The saved index counts only once a vinyl is applied: with 2 saved but not applied, clicking
    // 2 still offers the buttons.
    const bool shown = !r.vinylIsApplied || Vinyls_index != r.SavedVinyl_index;
    if (GarageMenu_Handler* m = GarageMenu_Handler::instance) {
        shop_ui::SetShown(m->SaveVinylsData_Btn, shown);
        shop_ui::SetShown(m->rewardedVinylBtn, shown);
    }
    if (Data_Handler::instance) Data_Handler::instance->VinylsPrice = Price;
    if (Garage_Customization* gc = Garage_Customization::instance)
        shop_ui::ShowPrice(gc->ShowVinylsPrice_Txt, Price);
}
