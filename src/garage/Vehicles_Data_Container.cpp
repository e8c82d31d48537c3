/*
 * Hands out per-vehicle resource entries by index through one shared instance.
 */
#include "garage/Vehicles_Data_Container.h"

#include "platform/Log.h"

using namespace platform;

Vehicles_Data_Container* Vehicles_Data_Container::instance = nullptr;

// The pointer leads into the vehicle list, so do not keep it across a change to that list. Index 5
// of five entries gives nullptr.
Vehicle* Vehicles_Data_Container::Entry(int index) {
    if (index < 0 || index >= static_cast<int>(vehicle.size())) {
        Log::Error(
            Str("Vehicles_Data_Container: no vehicle entry ", index, " (", vehicle.size(), " entries)"));
        return nullptr;
    }
    return &vehicle[static_cast<size_t>(index)];
}

void Vehicles_Data_Container::OnEnable() {
    instance = this;
}

void Vehicles_Data_Container::OnDestroy() {
    if (instance == this) instance = nullptr;
}
