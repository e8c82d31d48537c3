/*
 * Turns a click into a previewed and pending body colour. The number of paintType selects the
 * colour value in the catalogue, Garage_Customization shows it, and Data_Handler receives the name
 * and price.
 */
#include "garage/ApplyBodyPaint.h"

#include "garage/Data_Handler.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/ShopUi.h"
#include "garage/VehicleDataManager.h"
#include "platform/Log.h"

using namespace platform;

void ApplyBodyPaint::Start() {
    // The handler holds a Ref instead of a bare this, so a click that outlives the component does
    // nothing.
    Ref<ApplyBodyPaint> self(this);
    shop_ui::BindClick(
        gameObject(),
        [self] {
            if (self) self->GetPaintValue();
        },
        "ApplyBodyPaint");
}

void ApplyBodyPaint::GetPaintValue() {
    VehicleDataManager* manager = shop_ui::CurrentManager("ApplyBodyPaint");
    Garage_Customization* gc = Garage_Customization::instance;
    if (!manager || !gc) return;
    const int n = static_cast<int>(paintType);
    const GarageData* catalogue =
        Data_Info_Handler::instance ? Data_Info_Handler::instance->garageData.get() : nullptr;
    const std::string* value = catalogue ? catalogue->ColorValue(n) : nullptr;
    // Leaving here keeps the previous preview and pending paint untouched.
    if (!value) {
        Log::Error(Str("ApplyBodyPaint: paint ", n, " is not one of the colours"));
        return;
    }
    gc->PaintPanel_ApplyPaint(*value);
    Color_Value = paint::Names()[static_cast<size_t>(n)];
    gc->ApplyColorTickImage(n);
    Paint_index = n;

    // The save and reward buttons appear only for a different colour: with 3 saved, clicking 3
    // hides them and clicking 5 shows them.
    const bool changed = manager->data->SavedColor_index != Paint_index;
    if (GarageMenu_Handler* m = GarageMenu_Handler::instance) {
        shop_ui::SetShown(m->SaveColorData_Btn, changed);
        shop_ui::SetShown(m->rewardedPaintBtn, changed);
    }
    if (Data_Handler::instance) Data_Handler::instance->PaintPrice = Price;
    shop_ui::ShowPrice(gc->ShowColorsPrice_Txt, Price);
    if (Data_Handler::instance) Data_Handler::instance->Color_Value = Color_Value;
}
