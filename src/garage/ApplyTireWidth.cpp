/*
 * Turns slider movement into a previewed and pending wheel width. Start finds the slider and
 * subscribes ChangeWidth, which stores level and price in Data_Handler, while SaveWidth copies the
 * level into the car's record. The total price and the save button are shared with ApplyTire, so
 * each side checks the other's changed flag before hiding the button.
 */
#include "garage/ApplyTireWidth.h"

#include <cmath>

#include "garage/Data_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/ShopUi.h"
#include "garage/VehicleDataManager.h"
#include "garage/WheelFitting.h"
#include "platform/Log.h"

using namespace platform;

ApplyTireWidth* ApplyTireWidth::instance = nullptr;

void ApplyTireWidth::OnEnable() {
    instance = this;
}

void ApplyTireWidth::OnDestroy() {
    // Another component may have taken over instance in its OnEnable, so only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

void ApplyTireWidth::Start() {
    if (!slider) slider = gameObject()->GetComponent<Slider>();
    if (!slider) {
        Log::Error("ApplyTireWidth: no slider");
        return;
    }
    Ref<ApplyTireWidth> self(this);
    slider->onValueChanged.Add([self](float) {
        if (self) self->ChangeWidth();
    });
}

void ApplyTireWidth::DisableAllTireWidthSelections() {
    if (Garage_Customization* gc = Garage_Customization::instance)
        for (auto& marker : gc->TireWidthSelections) shop_ui::SetShown(marker, false);
}

void ApplyTireWidth::SaveWidth() {
    if (!slider) return;
    // Truncates as ChangeWidth does, so the saved level is the one previewed.
    if (VehicleDataManager* m = shop_ui::CurrentManager("ApplyTireWidth"))
        m->data->SavedTireWidth_index = static_cast<std::int32_t>(std::trunc(slider->value()));
}

void ApplyTireWidth::ChangeWidth() {
    VehicleDataManager* manager = shop_ui::CurrentManager("ApplyTireWidth");
    Garage_Customization* gc = Garage_Customization::instance;
    Data_Handler* shop = Data_Handler::instance;
    if (!manager || !gc || !shop || !slider) return;
    const int level = static_cast<int>(std::trunc(slider->value()));
    // A level needs a price as well as a place in 0 to 3: with three prices, slider value 2.9
    // becomes level 2 and passes, but 3 is refused.
    if (level < 0 || level > 3 || level >= static_cast<int>(Prices.size())) {
        Log::Error(Str("ApplyTireWidth: there is no width level ", level));
        return;
    }
    const VehicleData& r = *manager->data;
    shop->TireWidthIndex = level;
    currentWheelWidthPrice = Prices[static_cast<size_t>(level)];
    shop_ui::Pulse(gc->ShowRimsPrice_Txt);
    // The markers go off first so that just the chosen one ends up shown; a level with no marker
    // still gets its preview and price.
    DisableAllTireWidthSelections();
    wheel_fitting::ShowWidth(*manager, level);
    if (level < static_cast<int>(gc->TireWidthSelections.size()))
        shop_ui::SetShown(gc->TireWidthSelections[static_cast<size_t>(level)], true);

    GarageMenu_Handler* m = GarageMenu_Handler::instance;
    // Back at the saved width nothing is owed for it, but a pending tyre change keeps the save
    // button from being hidden.
    if (level == r.SavedTireWidth_index) {
        shop->WheelsWidthPrice = 0;
        gc->WidthIsChanged = false;
        if (m && !gc->WheelIsChanged) shop_ui::SetShown(m->SaveTiresData_Btn, false);
    } else {
        if (m) shop_ui::SetShown(m->SaveTiresData_Btn, true);
        shop->WheelsWidthPrice = Prices[static_cast<size_t>(level)];
        gc->WidthIsChanged = true;
    }
    if (gc->ShowTirePrice_Txt)
        gc->ShowTirePrice_Txt->text = std::to_string(shop->TiresPrice + shop->WheelsWidthPrice);
}
