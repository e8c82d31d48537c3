/*
 * Previews a tyre by swapping the textures of the one tire material held by Garage_Customization,
 * then records it as pending in Data_Handler. Tyre and width are priced together: this code and
 * ApplyTireWidth share the save button, the price text and the two changed flags.
 */
#include "garage/ApplyTire.h"

#include "garage/Data_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/ShopUi.h"
#include "garage/VehicleDataManager.h"
#include "platform/Log.h"

using namespace platform;

void ApplyTire::Start() {
    Ref<ApplyTire> self(this);
    shop_ui::BindClick(
        gameObject(),
        [self] {
            if (self) self->ApplyTires();
        },
        "ApplyTire");
}

void ApplyTire::ApplyTires() {
    VehicleDataManager* manager = shop_ui::CurrentManager("ApplyTire");
    Garage_Customization* gc = Garage_Customization::instance;
    Data_Handler* shop = Data_Handler::instance;
    if (!manager || !gc || !shop) return;
    // Both lists must reach the index: with five textures and four normal maps, tyre 4 is refused.
    if (Tire_index < 0 || Tire_index >= static_cast<int>(gc->TireTextures.size()) ||
        Tire_index >= static_cast<int>(gc->TireNormalMap.size())) {
        Log::Error(Str("ApplyTire: there is no tyre ", Tire_index));
        return;
    }
    const VehicleData& r = *manager->data;
    if (gc->tireMaterial) {
        gc->tireMaterial->SetMainTexture(gc->TireTextures[static_cast<size_t>(Tire_index)]);
        gc->tireMaterial->EnableKeyword("_NORMALMAP");
        gc->tireMaterial->SetTexture("_BumpMap", gc->TireNormalMap[static_cast<size_t>(Tire_index)]);
    }
    shop->TiresIndex = Tire_index;
    GarageMenu_Handler* m = GarageMenu_Handler::instance;
    if (Tire_index == r.SavedTire_index) {
        shop->TiresPrice = 0;
        gc->WheelIsChanged = false;
        // Going back to the saved tyre hides the buttons only if no width change is pending, as
        // that change still needs the save button.
        if (m && !gc->WidthIsChanged) {
            shop_ui::SetShown(m->SaveTiresData_Btn, false);
            shop_ui::SetShown(m->rewardedTyresBtn, false);
        }
    } else {
        if (m) {
            shop_ui::SetShown(m->SaveTiresData_Btn, true);
            shop_ui::SetShown(m->rewardedTyresBtn, true);
        }
        shop->TiresPrice = Price;
        gc->WheelIsChanged = true;
    }
    // The text shows the sum of both parts, so a tyre at 300 with a pending width at 200 reads
    // 500.
    shop_ui::ShowPrice(gc->ShowTirePrice_Txt, shop->WheelsWidthPrice + shop->TiresPrice);
}
