#include "city/taxi/TaxiMissions_Parent.h"

#include "city/Gameplay_Handler.h"
#include "platform/Log.h"

using namespace platform;

TaxiMissions_Parent* TaxiMissions_Parent::instance = nullptr;

void TaxiMissions_Parent::Awake() {
    instance = this;
}

void TaxiMissions_Parent::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TaxiMissions_Parent::ShowTaxiMission() {
    const int index = Gameplay_Handler::instance ? Gameplay_Handler::instance->MissionTriggerIndex : -1;
    // A marker whose index names no job would leave the city emptied with nothing to do: say so.
    if (index < 0 || index >= static_cast<int>(TaxiMissions.size()) || !TaxiMissions[index]) {
        Log::Error("ShowTaxiMission: no taxi mission at index " + std::to_string(index) + ".");
        return;
    }
    TaxiMissions[index]->SetActive(true);
}
