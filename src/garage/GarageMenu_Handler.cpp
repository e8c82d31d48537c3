/*
 * Moves the player between the garage screens by switching panel objects on and off and steering
 * the camera to match. Handlers come in pairs, one opening a screen and its Back partner restoring
 * the screen before it. The customisation sub-panels share OpenSubPanel and CloseSubPanel, which
 * work from a SubPanel row naming what to hide, refresh and look at. The car's data comes from
 * CurrentCar, and the shop, camera and car selection are reached through their static instances,
 * tested for null before use. Start must have run its on-and-off pass before GarageEntered shows
 * anything, or that pass would hide it again.
 */
#include "garage/GarageMenu_Handler.h"

#include "garage/CurrentCar.h"
#include "garage/Garage_Customization.h"
#include "garage/UltimateGarageCam.h"
#include "garage/Upgrades_Manager.h"
#include "garage/VehicleComplete_info.h"
#include "garage/VehicleDataManager.h"
#include "garage/VehicleSelection.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"
#include "services/AnalyticsManager.h"

using namespace platform;

GarageMenu_Handler* GarageMenu_Handler::instance = nullptr;

namespace {
// An empty reference is skipped, so a scene that leaves a panel or button unset still runs the
// rest of the handler.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
Garage_Customization* Shop() {
    return Garage_Customization::instance;
}
void Analytics(const std::string& e) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->Garage(e);
}
void CameraHome() {
    if (UltimateGarageCam::instance) UltimateGarageCam::instance->InitialPosition();
}
// An empty target leaves the camera on what it was already watching.
void CameraAt(const Ref<GameObject>& target) {
    if (UltimateGarageCam::instance && target) UltimateGarageCam::instance->MainTarget = target;
}
VehicleDataPtr CurrentRecord() {
    return CurrentCar::Record();
}
}  // namespace

// One sub-panel described as data. The fields are pointers to members, not objects, so a row holds
// no reference of its own and is resolved against this handler, its panels and the shop when it is
// used.
struct GarageMenu_Handler::SubPanel {
    const char* analytics;  // nullptr: none
    Ref<GameObject> GaragePanels::*panel;
    std::vector<Ref<GameObject> GarageMenu_Handler::*> hidden;
    // Called on the shop in the order listed, and skipped altogether when there is no shop.
    std::vector<void (Garage_Customization::*)()> refreshers;
    Ref<GameObject> GarageMenu_Handler::*target;  // nullptr: none
    float zoom;
};

namespace {
using GM = GarageMenu_Handler;
using GC = Garage_Customization;
using GP = GaragePanels;
}  // namespace

void GarageMenu_Handler::OnEnable() {
    instance = this;
}

void GarageMenu_Handler::OnDestroy() {
    // A newer handler may already have put itself in instance; clearing it without the test would
    // wipe out that one.
    if (instance == this) instance = nullptr;
}

void GarageMenu_Handler::Start() {
    // Each screen is switched on once so its components register before the player opens it.
    for (const auto& s : panels.Screens()) SetShown(s, true);
    // A second loop, so that the screens are all on together before the first goes off.
    // GarageScreens ends up off too, which is why GarageEntered has to switch it on.
    for (const auto& s : panels.Screens()) SetShown(s, false);
}

void GarageMenu_Handler::Zoom(float fov) {
    if (panels.zoom) panels.zoom(fov);
}

void GarageMenu_Handler::HideStats() {
    if (VehicleSelection* vs = VehicleSelection::instance) {
        // The flag drops along with the values, and it stays down until StatsDelay raises it
        // again.
        vs->CanShowStats = false;
        for (auto* bar : {&vs->Speed, &vs->Acceleration, &vs->Handling})
            if (*bar) (*bar)->SetValue(0);
    }
}

Routine GarageMenu_Handler::StatsDelay(float t) {
    HideStats();
    co_await WaitSeconds{t};
    // The instance is looked up again after the wait, because the selection may have gone away in
    // the meantime.
    if (VehicleSelection::instance) VehicleSelection::instance->CanShowStats = true;
}

void GarageMenu_Handler::GarageEntered() {
    SetShown(panels.GarageScreens, true);
    vehicleData = CurrentRecord();
    SetShown(panels.BlackoutAnim, true);
    SetShown(panels.MainGarageAnim, true);
    SetShown(panels.GarageCam, true);
    SetShown(panels.GarageMainPanel, true);
    // The player may have left the garage from the upgrades screen, so these two lines put back
    // the layout UpGradesBack_Btn would have left.
    SetShown(panels.UpGradesPanel, false);
    SetShown(panels.ToBeDisableDuringUpgrades, true);
    SetShown(menuBackdrop, false);
    if (GC* gc = Shop()) {
        gc->DiableAllVehicleButtonTicks();
        // The fly-through paths are switched off while the garage camera is in use; GarageLeft
        // starts them again.
        gc->StopCamAnimation();
        if (gc->VehicleIcon)
            if (Vehicle* v = CurrentCar::DrivenVisuals()) gc->VehicleIcon->sprite = v->icon_PNG;
    }
    // The same call UpGradesBack_Btn makes, so entering the garage and closing the upgrades leave
    // Upgrades_Manager with the same settings.
    if (Upgrades_Manager::instance) Upgrades_Manager::instance->ApplyOnScreenDisableSettings();
    StartRoutine(StatsDelay(0.5f));
}

// Undoes GarageEntered: garage screens and camera off, backdrop and fly-through back on. The bars
// are zeroed with no StatsDelay after them, so CanShowStats stays false until a later delay raises
// it.
void GarageMenu_Handler::GarageLeft() {
    SetShown(panels.GarageScreens, false);
    SetShown(panels.BlackoutAnim, true);
    SetShown(panels.GarageTopBarToDisbale, true);
    SetShown(panels.GarageCam, false);
    SetShown(panels.GarageMainPanel, false);
    HideStats();
    SetShown(menuBackdrop, true);
    if (GC* gc = Shop()) gc->PlayCamAnimation();
    if (VehicleSelection* vs = VehicleSelection::instance) vs->SpawnVehicle();
}

void GarageMenu_Handler::VehicleMoreInfo_Btn() {
    SetShown(panels.BlackoutAnim, true);
    SetShown(panels.MoreInfoScreen, true);
    SetShown(panels.GarageMainPanel, false);
    // Runs after the screen is switched on, so the information is filled in on an active object.
    if (VehicleComplete_info::instance) VehicleComplete_info::instance->ShowCompleteVehicleInfo();
}

void GarageMenu_Handler::VehicleMoreInfoBack_Btn() {
    SetShown(panels.BlackoutAnim, true);
    SetShown(panels.MoreInfoScreen, false);
    SetShown(panels.GarageMainPanel, true);
}

// Swaps the ordinary garage controls for the upgrades panel. TuneButton belongs to
// VehicleSelection, so it is hidden separately, and UpGradesBack_Btn must restore it the same way.
void GarageMenu_Handler::UpGrades_Btn() {
    SetShown(panels.ToBeDisableDuringUpgrades, false);
    SetShown(panels.UpGradesPanel, true);
    if (VehicleSelection::instance) SetShown(VehicleSelection::instance->TuneButton, false);
    if (Upgrades_Manager::instance) Upgrades_Manager::instance->ApplyOnScreenEnableSettings();
}

void GarageMenu_Handler::UpGradesBack_Btn() {
    SetShown(panels.ToBeDisableDuringUpgrades, true);
    SetShown(panels.UpGradesPanel, false);
    if (VehicleSelection::instance) SetShown(VehicleSelection::instance->TuneButton, true);
    if (Upgrades_Manager::instance) Upgrades_Manager::instance->ApplyOnScreenDisableSettings();
}

void GarageMenu_Handler::InspectVehicle_Btn() {
    SetShown(panels.GarageScreens, false);
    if (GC* gc = Shop()) gc->DiableAllVehicleButtonTicks();
    SetShown(panels.VehicleInspectPanel, true);
    SetShown(panels.GarageMainPanel, false);
    // Automatic camera movement is off for as long as the car is being inspected; the Back handler
    // turns it on again.
    if (UltimateGarageCam::instance) UltimateGarageCam::instance->isAuomated = false;
    Zoom(30);
}

// Also switches off the unlocked-car camera and panel, so it returns to the main panel from that
// view as well as from the inspect view.
void GarageMenu_Handler::InspectVehicleBack_Btn() {
    SetShown(panels.CarUnlockedCam, false);
    SetShown(panels.GarageCam, true);
    SetShown(panels.GarageScreens, true);
    if (UltimateGarageCam::instance) {
        // The camera goes back to its starting place before automatic movement resumes.
        UltimateGarageCam::instance->InitialPosition();
        UltimateGarageCam::instance->isAuomated = true;
    }
    SetShown(panels.GarageMainPanel, true);
    SetShown(panels.VehicleInspectPanel, false);
    SetShown(panels.VehicleUnlockedPanel, false);
    Zoom(40);
    StartRoutine(StatsDelay(0.5f));
}

void GarageMenu_Handler::Customization_Btn() {
    // Read afresh, since the current car may have changed since the garage was entered.
    vehicleData = CurrentRecord();
    if (GC* gc = Shop()) gc->DiableAllVehicleButtonTicks();
    SetShown(panels.MainGarageAnim, false);
    SetShown(panels.GarageMainPanel, false);
    SetShown(panels.CustomizationPanel, true);
    Zoom(30);
    Analytics("SelectCustomization");
    GC* gc = Shop();
    // Sets one menu entry to offered or not. The button's state needs no shop, but the colours are
    // the shop's, so without one the icon and label keep the colours they had.
    auto entry = [&](const Ref<Button>& btn, const Ref<Image>& icon, const Ref<Text>& label, bool offered) {
        if (btn) btn->interactable = offered;
        if (!gc) return;
        if (icon)
            icon->color =
                offered ? gc->CustomizationBtn_ImgEnabledColor : gc->CustomizationBtn_ImgDisabledColor;
        if (label)
            label->color =
                offered ? gc->CustomizationBtn_TxtEnabledColor : gc->CustomizationBtn_TxtDisabledColor;
    };
    // With no record neither entry is offered. A car with hasSpoilers true and hasSkoopers false
    // gets a working spoiler button, while the other is disabled and, with the default colours,
    // its icon fades to 0.35 alpha.
    entry(Spoiler_Btn, SpoilerBtn_icon, SpoilerBtn_Text, vehicleData && vehicleData->hasSpoilers);
    entry(Skooper_Btn, SkooperBtn_icon, SkooperBtn_Text, vehicleData && vehicleData->hasSkoopers);
}

// Spawns the car again and returns the camera to its starting place and to zoom 40, the value
// InspectVehicleBack_Btn also uses, then restarts the stat bars.
void GarageMenu_Handler::CustomizationBack_Btn() {
    SetShown(panels.BlackoutAnim, true);
    if (VehicleSelection::instance) VehicleSelection::instance->SpawnVehicle();
    CameraHome();
    SetShown(panels.CustomizationPanel, false);
    SetShown(panels.GarageMainPanel, true);
    Zoom(40);
    StartRoutine(StatsDelay(0.5f));
}

// The rims panel has two strips, models and colours, and the button shown is the one leading to
// the other strip. The four lines must stay the mirror image of those in
// RimsCustomization_ChangeRim_Btn, or both strips could show at once.
void GarageMenu_Handler::RimsCustomization_ChangeRimColor_Btn() {
    SetShown(ChangeRimsColor_Bottom, true);
    SetShown(ChangeRims_Bottom, false);
    SetShown(ChangeRimColor_Btn, false);
    SetShown(ChangeRim_Btn, true);
    if (GC* gc = Shop()) gc->CheckRimColorTick();
}

void GarageMenu_Handler::RimsCustomization_ChangeRim_Btn() {
    SetShown(ChangeRimsColor_Bottom, false);
    SetShown(ChangeRims_Bottom, true);
    SetShown(ChangeRimColor_Btn, true);
    SetShown(ChangeRim_Btn, false);
}

// Carries out a row: reports it, hides the leftover buy and video buttons, brings the ticks up to
// date, aims the camera, and then swaps the customisation menu for the panel. The row is read
// during the call and not kept, so callers can pass a temporary.
void GarageMenu_Handler::OpenSubPanel(const SubPanel& row) {
    if (row.analytics) Analytics(row.analytics);
    for (auto btn : row.hidden) SetShown(this->*btn, false);
    if (GC* gc = Shop())
        for (auto refresh : row.refreshers) (gc->*refresh)();
    if (row.target) CameraAt(this->*row.target);
    SetShown(panels.CustomizationPanel, false);
    SetShown(panels.*row.panel, true);
    Zoom(row.zoom);
}

// Reads just the row's panel and target, so the Back handlers leave the other fields empty and
// pass 0 for zoom. The camera returns to 30, the value Customization_Btn set, whichever panel was
// open.
void GarageMenu_Handler::CloseSubPanel(const SubPanel& row) {
    if (GC* gc = Shop()) gc->PlayBackClick();
    SetShown(panels.BlackoutAnim, true);
    if (VehicleSelection::instance) VehicleSelection::instance->SpawnVehicle();
    CameraHome();
    // The camera is sent back to the whole car only if opening the panel had aimed it elsewhere;
    // paint and vinyls have no target.
    if (row.target) CameraAt(vehicle);
    SetShown(panels.CustomizationPanel, true);
    SetShown(panels.*row.panel, false);
    Zoom(30);
}

// The customisation sub-panels: what each one hides, refreshes, looks at and zooms to on opening.
void GarageMenu_Handler::PaintCustomization_Btn() {
    OpenSubPanel({"Paint",
                  &GP::Paint_CustomizePanel,
                  {&GM::SaveColorData_Btn, &GM::rewardedPaintBtn},
                  {&GC::CheckColorTick},
                  nullptr,
                  23});
}
void GarageMenu_Handler::PaintCustomizationBack_Btn() {
    CloseSubPanel({nullptr, &GP::Paint_CustomizePanel, {}, {}, nullptr, 0});
}

void GarageMenu_Handler::VinylsCustomization_Btn() {
    OpenSubPanel({"Vinyls",
                  &GP::Vinyl_CustomizePanel,
                  {&GM::SaveVinylsData_Btn, &GM::rewardedVinylBtn},
                  {&GC::CheckVisualsTick},
                  nullptr,
                  23});
}
void GarageMenu_Handler::VinylsCustomizationBack_Btn() {
    CloseSubPanel({nullptr, &GP::Vinyl_CustomizePanel, {}, {}, nullptr, 0});
}

void GarageMenu_Handler::TiresCustomization_Btn() {
    // Tyres have two selections to refresh, the width level and the tyre itself.
    OpenSubPanel({"Tires",
                  &GP::Tire_CustomizePanel,
                  {&GM::SaveTiresData_Btn, &GM::rewardedTyresBtn},
                  {&GC::CheckTireWidthSelection, &GC::CheckTiresTick},
                  &GM::rims,
                  25});
}
void GarageMenu_Handler::TiresCustomizationBack_Btn() {
    CloseSubPanel({nullptr, &GP::Tire_CustomizePanel, {}, {}, &GM::rims, 0});
}

void GarageMenu_Handler::RimsCustomization_Btn() {
    OpenSubPanel({"Rims",
                  &GP::Rims_CustomizePanel,
                  {&GM::SaveRimsData_Btn, &GM::rewardedWheelsBtn},
                  {&GC::CheckRimsTick},
                  &GM::rims,
                  25});
    // Must follow OpenSubPanel, which makes rims the camera's target and sets the zoom; this call
    // then moves that target to the wheel.
    LookAtFrontWheel();
    // The rims panel opens on the rim models, not the rim colours.
    SetShown(ChangeRimColor_Btn, true);
    SetShown(ChangeRims_Bottom, true);
    SetShown(ChangeRim_Btn, false);
    SetShown(ChangeRimsColor_Bottom, false);
}
void GarageMenu_Handler::LookAtFrontWheel() {
    VehicleDataManager* car = VehicleDataManager::instance;
    // The wheel is found by this exact name. If the car, the wheel or a view object is missing,
    // the function returns and the camera keeps the ordinary rims target.
    Transform* wheel = car ? car->transform().Find("WheelModel_FL") : nullptr;
    if (!UltimateGarageCam::instance || !wheel || !rims || !rimsView) return;
    // The orbit stops and the camera moves to stand off the wheel's outer side, a little ahead of it.
    const Vec3 at = wheel->position();
    const Quat turn = car->transform().rotation();
    // It looks a little under the wheel so the wheel sits above the item strip.
    rims->transform().SetPosition(at - Vec3(0, 0.22f, 0));
    // The offset is in the car's own axes and is turned with the car before it is added. With the
    // car unrotated and the wheel at (1, 0.4, 2), rims goes to (1, 0.18, 2) and rimsView to (-2,
    // 0.7, 3.2).
    rimsView->transform().SetPosition(at + turn * Vec3(-3.0f, 0.3f, 1.2f));
    UltimateGarageCam::instance->CameraLerp(rimsView.get());
}

void GarageMenu_Handler::RimsCustomizationBack_Btn() {
    CloseSubPanel({nullptr, &GP::Rims_CustomizePanel, {}, {}, &GM::rims, 0});
}

void GarageMenu_Handler::SpoilerCustomization_Btn() {
    // The first field is nullptr, so opening this panel sends no analytics event.
    OpenSubPanel({nullptr,
                  &GP::Spoiler_CustomizePanel,
                  {&GM::SaveSpoilersData_Btn},
                  {&GC::CheckSpoilerTick},
                  &GM::spoiler,
                  23});
    VehicleDataPtr r = CurrentRecord();
    // The remove button appears only when the current car's record says a spoiler is fitted; with
    // no record it is hidden.
    SetShown(RemoveSpoilersData_Btn, r && r->SpoilerIsApplied);
}
void GarageMenu_Handler::SpoilerCustomizationBack_Btn() {
    CloseSubPanel({nullptr, &GP::Spoiler_CustomizePanel, {}, {}, &GM::spoiler, 0});
}

void GarageMenu_Handler::SkooperCustomization_Btn() {
    OpenSubPanel({nullptr,
                  &GP::Skooper_CustomizePanel,
                  {&GM::SaveSkoopersData_Btn},
                  {&GC::CheckSkooperTick},
                  &GM::skooper,
                  23});
    VehicleDataPtr r = CurrentRecord();
    // Decided on each opening from a newly read record, so a part removed since the last visit no
    // longer shows the button.
    SetShown(RemoveSkoopersData_Btn, r && r->SkooperIsApplied);
}
void GarageMenu_Handler::SkooperCustomizationBack_Btn() {
    CloseSubPanel({nullptr, &GP::Skooper_CustomizePanel, {}, {}, &GM::skooper, 0});
}

void GarageMenu_Handler::SmokeCustomization_Btn() {
    // Smoke has no buttons to hide and no ticks to refresh, so the row just aims and zooms.
    OpenSubPanel({nullptr, &GP::Smoke_CustomizePanel, {}, {}, &GM::smoke, 23});
}
void GarageMenu_Handler::SmokeCustomizationBack_Btn() {
    CloseSubPanel({nullptr, &GP::Smoke_CustomizePanel, {}, {}, &GM::smoke, 0});
}
