#pragma once
#include "garage/GaragePanels.h"
#include "garage/VehicleData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UI.h"

// The menu's garage screens: the handlers that move between the car list, the car information, the
// upgrades, the inspect view and the customisation sub-panels, and the buy, video and remove buttons the
// shop shows and hides. The screens are the garage's own (filled in by the menu scene builder); the menu
// only raises "garage opened / closed", which the builder hands to GarageEntered and GarageLeft.
class GarageMenu_Handler : public platform::Component {
public:
    static GarageMenu_Handler* instance;

    VehicleDataPtr vehicleData;
    GaragePanels panels;
    platform::Ref<platform::GameObject> ChangeRims_Bottom, ChangeRimsColor_Bottom, ChangeRimColor_Btn,
        ChangeRim_Btn;
    platform::Ref<platform::GameObject> SaveColorData_Btn, SaveVinylsData_Btn, SaveTiresData_Btn,
        SaveRimsData_Btn, SaveSpoilersData_Btn, SaveSkoopersData_Btn;
    platform::Ref<platform::GameObject> RemoveSpoilersData_Btn, RemoveSkoopersData_Btn;
    platform::Ref<platform::GameObject> rewardedPaintBtn, rewardedVinylBtn, rewardedTyresBtn,
        rewardedWheelsBtn;
    platform::Ref<platform::Button> Spoiler_Btn, Skooper_Btn;
    platform::Ref<platform::Image> SpoilerBtn_icon, SkooperBtn_icon;
    platform::Ref<platform::Text> SpoilerBtn_Text, SkooperBtn_Text;
    // What the garage camera looks at.
    platform::Ref<platform::GameObject> vehicle, rims, spoiler, skooper, smoke;
    // Where the camera stands to show the rims: beside the car's front wheel, moved there on opening.
    platform::Ref<platform::GameObject> rimsView;
    // The menu's full-screen backdrop: hidden while the garage is open, so the showroom can be seen.
    platform::Ref<platform::GameObject> menuBackdrop;

    // The garage's half of entering and leaving the garage (the menu hides and shows its own bar).
    void GarageEntered();
    void GarageLeft();

    void VehicleMoreInfo_Btn();
    void VehicleMoreInfoBack_Btn();
    void UpGrades_Btn();
    void UpGradesBack_Btn();
    void InspectVehicle_Btn();
    void InspectVehicleBack_Btn();
    void Customization_Btn();
    void CustomizationBack_Btn();
    void RimsCustomization_ChangeRimColor_Btn();
    void RimsCustomization_ChangeRim_Btn();

    void PaintCustomization_Btn();
    void PaintCustomizationBack_Btn();
    void VinylsCustomization_Btn();
    void VinylsCustomizationBack_Btn();
    void TiresCustomization_Btn();
    void TiresCustomizationBack_Btn();
    void RimsCustomization_Btn();
    void RimsCustomizationBack_Btn();
    void SpoilerCustomization_Btn();
    void SpoilerCustomizationBack_Btn();
    void SkooperCustomization_Btn();
    void SkooperCustomizationBack_Btn();
    void SmokeCustomization_Btn();
    void SmokeCustomizationBack_Btn();

    // Bars to zero, then grow toward the shown car after t seconds of game time.
    platform::Routine StatsDelay(float t);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct SubPanel;
    void OpenSubPanel(const SubPanel& row);
    void CloseSubPanel(const SubPanel& row);
    void Zoom(float fov);
    void HideStats();
    void LookAtFrontWheel();
};
