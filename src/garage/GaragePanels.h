#pragma once
#include <functional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"

// The garage's screens and cameras inside the menu scene. The menu scene builder makes them and fills this
// in; the garage shows and hides them, so the menu never reaches into the garage's screens.
struct GaragePanels {
    platform::Ref<platform::GameObject> GarageScreens, GarageMainPanel, MainGarageAnim, GarageTopBarToDisbale;
    platform::Ref<platform::GameObject> BlackoutAnim, MoreInfoScreen, UpGradesPanel,
        ToBeDisableDuringUpgrades;
    platform::Ref<platform::GameObject> VehicleInspectPanel, VehicleUnlockedPanel, CustomizationPanel;
    platform::Ref<platform::GameObject> Paint_CustomizePanel, Vinyl_CustomizePanel, Tire_CustomizePanel,
        Rims_CustomizePanel, Spoiler_CustomizePanel, Skooper_CustomizePanel, Smoke_CustomizePanel;
    platform::Ref<platform::GameObject> GarageCam, CarUnlockedCam;

    // The menu's camera zoom and panel entry animations, which the garage screens share.
    std::function<void(float fov)> zoom;
    std::function<void(platform::GameObject* parent)> playAnimations;

    // Every screen above but the cameras, in the order they are first switched on.
    std::vector<platform::Ref<platform::GameObject>> Screens() const {
        return {GarageScreens,        GarageMainPanel,     CustomizationPanel,     Paint_CustomizePanel,
                Vinyl_CustomizePanel, Rims_CustomizePanel, Spoiler_CustomizePanel, Skooper_CustomizePanel,
                Smoke_CustomizePanel, VehicleInspectPanel, VehicleUnlockedPanel,   MoreInfoScreen,
                Tire_CustomizePanel};
    }
};
