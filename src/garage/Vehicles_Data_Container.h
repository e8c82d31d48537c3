#pragma once
#include <vector>

#include "garage/Vehicle.h"
#include "platform/Component.h"

// The per-car visual resources, one entry per vehicle index.
class Vehicles_Data_Container : public platform::Component {
public:
    static Vehicles_Data_Container* instance;

    std::vector<Vehicle> vehicle;

    // The entry at index, or nullptr (logged) when index is outside the list.
    Vehicle* Entry(int index);

    void OnEnable() override;
    void OnDestroy() override;
};
