/*
 * Chooses a width level, from the shop's handler if it exists and otherwise from the car's record,
 * and switches the tyre objects to match.
 */
#include "garage/TireWidth.h"

#include "garage/CurrentCar.h"
#include "garage/Data_Handler.h"
#include "garage/VehicleDataManager.h"
#include "platform/Log.h"

using namespace platform;

bool TireWidth::ShowTireWidth() {
    int level = 0;
    if (Data_Handler::instance) {
        level = Data_Handler::instance->TireWidthIndex;
    } else if (VehicleDataPtr record = CurrentCar::Record()) {
        level = record->SavedTireWidth_index;
    } else {
        Log::Error("TireWidth: no current vehicle to take the width from");
        return false;
    }
    // Checked before any state changes. Four entries allow levels 0 to 3; an empty list refuses
    // every level.
    if (level < 0 || level >= static_cast<int>(Width.size())) {
        Log::Error(Str("TireWidth: width level ", level, " is outside the ", Width.size(), " tyre widths"));
        return false;
    }
    tireWidth_index = level;
    for (auto& w : Width)
        if (w) w->SetActive(false);
    // An empty slot leaves no tyre showing, yet the call still succeeds.
    if (auto& shown = Width[static_cast<size_t>(level)]) shown->SetActive(true);
    return true;
}
