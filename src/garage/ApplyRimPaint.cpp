/*
 * Shows a catalogue colour on the rims when its button is clicked and moves the tick to it. The
 * same number then goes to PlayerPrefs and to Data_Handler, so the stored and pending rim colours
 * both follow the latest valid click.
 */
#include "garage/ApplyRimPaint.h"

#include "garage/Data_Handler.h"
#include "garage/Data_Info_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/ShopUi.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

void ApplyRimPaint::Start() {
    Ref<ApplyRimPaint> self(this);
    shop_ui::BindClick(
        gameObject(),
        [self] {
            if (self) self->GetPaintValue();
        },
        "ApplyRimPaint");
}

void ApplyRimPaint::GetPaintValue() {
    Garage_Customization* gc = Garage_Customization::instance;
    if (!gc) return;
    const int n = static_cast<int>(paintType);
    const GarageData* catalogue =
        Data_Info_Handler::instance ? Data_Info_Handler::instance->garageData.get() : nullptr;
    const std::string* value = catalogue ? catalogue->ColorValue(n) : nullptr;
    // A number without a catalogue entry, or a missing catalogue, ends here before the preview,
    // the tick or the stored index changes.
    if (!value) {
        Log::Error(Str("ApplyRimPaint: rim colour ", n, " is not one of the colours"));
        return;
    }
    gc->RimsPanel_ApplyRimPaint(*value);
    gc->ApplyRimColorTickImage(n);
    index = n;
    PlayerPrefs::SetInt(ProfileKeys::RimColorIndex, index);
    if (Data_Handler::instance) Data_Handler::instance->RimPaintIndex = index;
    gc->PlayClick();
}
