/*
 * Runs the garage showroom: it switches one car on, fills the panel from that car's record and
 * grants locked cars. SelectVehicle is the main path: it hides all cars, lets ShowCar switch one
 * on and take over its record, fills the panel as if the car were owned, and then has
 * ReadVehicleData correct it for a locked car. Buying with diamonds and earning by videos meet in
 * GrantShownCar, which saves through the car's VehicleDataManager. carindex, vehicleData and
 * CurrentActiveVehicle must describe the same car, as the grant uses them together.
 */
#include "garage/VehicleSelection.h"

#include "garage/CurrentCar.h"
#include "garage/Data_Handler.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/VehicleDataManager.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Toast.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "shell/PurchaseFeedback.h"

#include <cmath>

using namespace platform;

VehicleSelection* VehicleSelection::instance = nullptr;

namespace {
// These helpers skip an unassigned reference, so a panel may lack some of its widgets.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
void SetShown(const Ref<Text>& t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}
std::string Counter(int watched, int needed) {
    return std::to_string(watched) + "/" + std::to_string(needed);
}
}  // namespace

std::string VehicleSelection::ClassName(VehicleClass c) {
    switch (c) {
        case VehicleClass::A:
            return "A";
        case VehicleClass::B:
            return "B";
        case VehicleClass::C:
            return "C";
    }
    return "";
}

void VehicleSelection::OnEnable() {
    instance = this;
    Time::SetTimeScale(1);
}

// Clears instance only if a newer showroom has not replaced it.
void VehicleSelection::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void VehicleSelection::Start() {
    carindex = ValidIndex(CurrentCar::Driven());
    CurrentCar::SetShown(carindex);
    if (GameObject* car = VehicleAt(carindex)) {
        auto* m = car->GetComponent<VehicleDataManager>();
        Log::Debug(Str("Unlocked : ", (m && m->data && m->data->isUnlocked) ? "True" : "False"));
        Log::Debug("id : " + car->name);
    }
    if (Data_Info_Handler::instance) garageData = Data_Info_Handler::instance->garageData;
    SelectVehicle(carindex);
}

GameObject* VehicleSelection::VehicleAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Vehicles.size()) || !Vehicles[static_cast<size_t>(index)]) {
        Log::Error(Str("VehicleSelection: no showroom car ", index, " (", Vehicles.size(), " cars)"));
        return nullptr;
    }
    return Vehicles[static_cast<size_t>(index)].get();
}

// With five cars a stored 7 gives the first filled slot. If every slot is empty the result is 0,
// which names no car, so callers still go through VehicleAt.
int VehicleSelection::ValidIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(Vehicles.size()) && Vehicles[static_cast<size_t>(index)])
        return index;
    Log::Error(Str("VehicleSelection: stored car ", index, " is not in the showroom; showing the first car"));
    for (size_t i = 0; i < Vehicles.size(); ++i)
        if (Vehicles[i]) return static_cast<int>(i);
    return 0;
}

void VehicleSelection::HideAllVehicles() {
    for (auto& v : Vehicles) SetShown(v, false);
}

// Switching the car on comes first because that is when its manager loads the file; the seed and
// the slider below need the loaded values.
bool VehicleSelection::ShowCar(int index) {
    GameObject* car = VehicleAt(index);
    if (!car) return false;
    car->SetActive(true);  // its manager reloads the saved record: unbought previews are gone
    CurrentActiveVehicle = car;
    auto* manager = car->GetComponent<VehicleDataManager>();
    vehicleData = manager ? manager->data : nullptr;
    if (auto* controller = car->GetComponent<VehicleController>())
        VehicleSceneManager::RegisterPlayerVehicle(controller);
    if (Data_Handler::instance && vehicleData) {
        Data_Handler::instance->SeedFrom(*vehicleData);
        // The slider was set before the file was read: show the width the car really owns.
        if (Garage_Customization* gc = Garage_Customization::instance)
            if (gc->TireWidthSlider)
                gc->TireWidthSlider->SetValueWithoutNotify(
                    static_cast<float>(vehicleData->SavedTireWidth_index));
        // Any wheel pass made at switch-on ran before the seed and the slider update, so the
        // wheels are fitted again after them.
        if (manager) manager->CheckWheels();
    }
    return true;
}

void VehicleSelection::SelectVehicle(int index) {
    // Checked before anything is hidden, so a bad index leaves the present car on the stand.
    if (!VehicleAt(index)) return;
    // Hiding every car also switches off the one on show, so selecting it again reloads its
    // record.
    HideAllVehicles();
    // Video progress counts for one visit to one car; selecting any car starts again from zero.
    watchedAds = 0;
    carindex = index;
    if (GarageMenu_Handler::instance) SetShown(GarageMenu_Handler::instance->panels.BlackoutAnim, true);
    // Set before the panel is filled, because ReadVehicleData takes the icon from the shown car's
    // visuals.
    CurrentCar::SetShown(index);
    if (!ShowCar(index)) return;
    if (AnalyticsManager::instance) AnalyticsManager::instance->Garage("SelectVehicle");
    StartFunctionCall();
    ReadVehicleData(index);
}

// Goes back to the driven car, dropping whatever car was being looked at. The panel is filled as
// owned without reading isUnlocked, unlike in SelectVehicle.
void VehicleSelection::SpawnVehicle() {
    SetShown(CurrentActiveVehicle, false);
    if (Data_Info_Handler::instance) garageData = Data_Info_Handler::instance->garageData;
    const int driven = ValidIndex(CurrentCar::Driven());
    // The driven car is the one on show again, so the paint preview must address it too.
    CurrentCar::SetShown(driven);
    carindex = driven;
    if (!ShowCar(driven)) return;
    StartFunctionCall();
}

// Puts the panel in its owned state whatever the record says, so ReadVehicleData has to follow
// wherever the car may be locked.
void VehicleSelection::StartFunctionCall() {
    if (vehicleData) SetText(NameText, vehicleData->VehicleName);
    SetShown(PriceText, false);
    SetText(OwnedText, "Owned");
    SetShown(OwnedText, true);
    SetShown(buyBtn, false);
    SetShown(rewardedCarBtn, false);
    SetShown(SelectBtn, true);
    SetText(StatusText, "Status: Unlocked");
    if (vehicleData) SetText(ClassText, "Type: Class " + ClassName(vehicleData->Class));
}

// id has to equal carindex, as it does in the calls here: the record comes from id, but the driven
// car and the video count come from carindex.
void VehicleSelection::ReadVehicleData(int id) {
    GameObject* car = VehicleAt(id);
    auto* manager = car ? car->GetComponent<VehicleDataManager>() : nullptr;
    if (!manager || !manager->data) return;
    vehicleData = manager->data;
    const VehicleData& r = *vehicleData;
    if (r.isUnlocked) {
        SetShown(PriceText, false);
        SetText(OwnedText, "Owned");
        SetShown(OwnedText, true);
        SetShown(buyBtn, false);
        SetShown(rewardedCarBtn, false);
        SetShown(SelectBtn, true);
        SetText(StatusText, "Status: Unlocked");
        SetShown(TuneButton, true);
        if (GarageMenu_Handler* gm = GarageMenu_Handler::instance;
            gm && gm->panels.playAnimations && TuneButton)
            gm->panels.playAnimations(TuneButton.get());
        // Only an owned car becomes the driven one; looking at a locked car leaves the stored
        // choice alone.
        CurrentCar::SetDriven(carindex);
    } else {
        SetText(PriceText, "Price: " + std::to_string(r.price));
        SetShown(PriceText, true);
        SetShown(OwnedText, false);
        SetShown(buyBtn, true);
        SetText(StatusText, "Status: Locked");
        SetShown(TuneButton, false);
        SetShown(SelectBtn, false);
        // The number of videos is the car's position in the showroom: car 4 needs four, and its
        // counter starts at "0/4".
        adsToWatch = carindex;
        // Each entry that does not match hides the button and a match shows it and ends the loop.
        // With an empty list the button stays hidden, as StartFunctionCall left it.
        for (int entry : rewardedCarsIndex) {
            if (entry == carindex) {
                SetShown(rewardedCarBtn, true);
                SetText(adsToWatchText, Counter(watchedAds, adsToWatch));
                break;
            }
            SetShown(rewardedCarBtn, false);
        }
    }
    SetText(NameText, r.VehicleName);
    Garage_Customization* gc = Garage_Customization::instance;
    if (gc && gc->VehicleIcon)
        if (Vehicle* v = CurrentCar::ShownVisuals()) gc->VehicleIcon->sprite = v->icon_PNG;
    SetText(ClassText, "Type: Class " + ClassName(r.Class));
    // Stars runs from class C at 0 to class A at 2; with fewer than three the icon is left
    // unchanged.
    if (gc && gc->StarIcon && gc->Stars.size() >= 3) {
        switch (r.Class) {
            case VehicleClass::A:
                gc->StarIcon->sprite = gc->Stars[2];
                break;
            case VehicleClass::B:
                gc->StarIcon->sprite = gc->Stars[1];
                break;
            case VehicleClass::C:
                gc->StarIcon->sprite = gc->Stars[0];
                break;
        }
    }
}

// Callers must have checked that the car is still locked, because a failed save puts isUnlocked
// back to false.
bool VehicleSelection::GrantShownCar(int diamondsCharged) {
    GameObject* car = CurrentActiveVehicle.get();
    auto* manager = car ? car->GetComponent<VehicleDataManager>() : nullptr;
    if (!manager || !manager->data) {
        Log::Error("VehicleSelection: no shown car to unlock");
        return false;
    }
    // Set before the save, since SavePurchase writes the journal and the file from the record in
    // memory.
    manager->data->isUnlocked = true;
    // These are final totals, not differences, so setting them twice gives the same result. A
    // price of 500 with 1200 diamonds stores 700.
    std::vector<std::pair<std::string, int>> values{
        {ProfileKeys::PlayerVehicleID, carindex},
        {ProfileKeys::TotalUnlockedCars,
         Balance::SaturatingAdd(PlayerPrefs::GetInt(ProfileKeys::TotalUnlockedCars), 1)}};
    // A car won by videos passes 0 here and leaves the diamonds out of the change.
    if (diamondsCharged > 0)
        values.emplace_back(
            ProfileKeys::TotalDiamond,
            Balance::SaturatingAdd(PlayerPrefs::GetInt(ProfileKeys::TotalDiamond), -diamondsCharged));
    if (!manager->SavePurchase(values)) {
        manager->data->isUnlocked = false;
        Log::Error("VehicleSelection: the unlock of " + manager->data->name +
                   " was not saved; nothing was charged");
        return false;
    }
    PlayUnlockVehicleAnimation();
    // Read again so that the panel turns to owned and the new car becomes the driven one.
    ReadVehicleData(carindex);
    return true;
}

void VehicleSelection::UnlockVehicle() {
    // A second press, or a press after the car was won by videos, must not buy it again.
    if (!vehicleData || vehicleData->isUnlocked) return;
    // Tested here because GrantShownCar subtracts the price without looking at the balance.
    if (!Balance::CanAfford(ProfileKeys::TotalDiamond, vehicleData->price))
        return PurchaseFeedback::NotEnough(ProfileKeys::TotalDiamond);
    if (GrantShownCar(vehicleData->price)) PurchaseFeedback::Bought("Car unlocked");
}

void VehicleSelection::WatchVideosToUnlockCar() {
    // An ad can end after the showroom is gone, so the callbacks hold a Ref and test it before
    // use.
    Ref<VehicleSelection> self(this);
    auto success = [self] {
        if (self) self->RewardedCar();
    };
    auto fail = [self] {
        if (self) self->VideoNotAvailable();
    };
    if (!AdManager::instance) {
        fail();
        return;
    }
    AdManager::instance->ShowRewardedAd(success, fail);
}

// For a car that needs three videos, the counter shows "1/3" and "2/3", and the third video grants
// the car. If that save fails the count is kept, so the next video tries the grant again.
void VehicleSelection::RewardedCar() {
    if (!vehicleData || vehicleData->isUnlocked) return;
    ++watchedAds;
    SetText(adsToWatchText, Counter(watchedAds, adsToWatch));
    if (watchedAds < adsToWatch) return;
    GrantShownCar(0);
}

void VehicleSelection::VideoNotAvailable() {
    Toast::Show("Ad Is Not Available", 3, ToastPosition::Top);
}

void VehicleSelection::PlayUnlockVehicleAnimation() {
    GarageMenu_Handler* gm = GarageMenu_Handler::instance;
    if (!gm) return;
    gm->InspectVehicle_Btn();
    SetShown(gm->panels.GarageCam, false);
    SetShown(gm->panels.CarUnlockedCam, true);
    SetShown(gm->panels.VehicleUnlockedPanel, true);
}

// Moves the bar a fraction of the way to its target each frame: at 0.02 seconds t is 0.06, so a
// bar at 0 with target 80 goes to 4.8 and reads "4%". The cap at 1 keeps a frame longer than a
// third of a second from overshooting.
void VehicleSelection::StatBar(const Ref<Slider>& bar, const Ref<Text>& label, float value) {
    if (!bar) return;
    const float t = std::min(1.0f, 3.0f * static_cast<float>(Time::deltaTime()));
    bar->SetValue(math::Lerp(bar->value(), value, t));
    SetText(label, std::to_string(static_cast<int>(std::trunc(bar->value()))) + "%");
}

// Since the bars ease on from where they stand, a newly selected car's values slide in from those
// of the last one.
void VehicleSelection::Update() {
    if (!CanShowStats || !vehicleData) return;
    StatBar(Speed, speedValue_Txt, vehicleData->SpeedValue);
    StatBar(Acceleration, AccelerationValue_Txt, vehicleData->AccelerationValue);
    StatBar(Handling, HandlingValue_Txt, vehicleData->HandlingValue);
}
