#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// The city's taxi jobs by index, each an inactive object until its marker's job is started.
class TaxiMissions_Parent : public platform::Component {
public:
    static TaxiMissions_Parent* instance;

    std::vector<platform::Ref<platform::GameObject>> TaxiMissions;
    std::string CurrentActiveMissionName;  // the profile key a drop-off writes

    // Switches on the job of the marker the city controller last stored.
    void ShowTaxiMission();

    void Awake() override;
    void OnDestroy() override;
};
