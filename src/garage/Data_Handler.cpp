#include "garage/Data_Handler.h"

#include "garage/CurrentCar.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/PaintType.h"
#include "garage/VehicleDataManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Toast.h"
#include "profile/ProfileKeys.h"
#include "services/AdManager.h"
#include "shell/PurchaseFeedback.h"

using namespace platform;

Data_Handler* Data_Handler::instance = nullptr;

namespace {
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
GarageMenu_Handler* Menu() {
    return GarageMenu_Handler::instance;
}
}  // namespace

void Data_Handler::OnEnable() {
    instance = this;
}

void Data_Handler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Data_Handler::SeedFrom(const VehicleData& r) {
    RimIndex = r.SavedRim_index;
    RimPaintIndex = r.SavedRimColor_index;
    TireWidthIndex = r.SavedTireWidth_index;
    VinylsIndex = r.SavedVinyl_index;
    TiresIndex = r.SavedTire_index;
    SpoilersIndex = r.SavedSpoiler_index;
    SkoopersIndex = r.SavedSkooper_index;
    const int colour = static_cast<int>(r.BodyColor);
    Color_Value = paint::Valid(colour) ? paint::Names()[static_cast<size_t>(colour)] : std::string();
    WheelsPrice = WheelsWidthPrice = SpoilerPrice = SkooperPrice = PaintPrice = TiresPrice = VinylsPrice = 0;
    if (Garage_Customization* gc = Garage_Customization::instance)
        gc->WheelIsChanged = gc->WidthIsChanged = false;
}

bool Data_Handler::Commit(Item item, bool paid) {
    VehicleDataManager* manager = CurrentCar::Manager();
    if (!manager || !manager->data) {
        Log::Error("Data_Handler: no current vehicle to save the purchase on");
        return false;
    }
    VehicleData& r = *manager->data;
    std::int32_t price = 0;
    switch (item) {
        case Item::Paint:
            price = PaintPrice;
            break;
        case Item::Vinyl:
            price = VinylsPrice;
            break;
        case Item::Wheels:
            price = WheelsPrice + WheelsWidthPrice;
            break;
        case Item::Tires:
            price = TiresPrice + WheelsWidthPrice;
            break;
        case Item::Spoiler:
            price = SpoilerPrice;
            break;
        case Item::Skooper:
            price = SkooperPrice;
            break;
    }
    if (!paid) price = 0;
    Garage_Customization* gc = Garage_Customization::instance;
    if (price < 0) {
        Log::Error(Str("Data_Handler: refusing a negative price ", price));
        return false;
    }
    const int cash = PlayerPrefs::GetInt(ProfileKeys::TotalCash);
    if (cash < price) {
        if (gc && gc->NotEnoughCashAudio) gc->NotEnoughCashAudio->Play();
        PurchaseFeedback::NotEnough(ProfileKeys::TotalCash);
        return false;
    }

    const VehicleData before = r;
    switch (item) {
        case Item::Paint:
            if (int n = paint::NumberOf(Color_Value); n >= 0) r.BodyColor = static_cast<BodyColorValue>(n);
            r.vinylIsApplied = false;
            break;
        case Item::Vinyl:
            r.vinylIsApplied = true;
            r.SavedVinyl_index = VinylsIndex;
            break;
        case Item::Wheels:
            r.SavedRim_index = RimIndex;
            r.SavedRimColor_index = RimPaintIndex;
            r.SavedTireWidth_index = TireWidthIndex;
            break;
        case Item::Tires:
            r.SavedTire_index = TiresIndex;
            r.SavedTireWidth_index = TireWidthIndex;
            break;
        case Item::Spoiler:
            r.SpoilerIsApplied = true;
            r.SavedSpoiler_index = SpoilersIndex;
            break;
        case Item::Skooper:
            r.SkooperIsApplied = true;
            r.SavedSkooper_index = SkoopersIndex;
            break;
    }
    // Money moves only once the purchase is safely on disk.
    if (!manager->SaveVehicleData()) {
        r = before;
        Log::Error("Data_Handler: the purchase was not saved; nothing was charged");
        return false;
    }
    PlayerPrefs::SetInt(ProfileKeys::TotalCash, cash - price);
    // Indexed by Item: what the confirmation says once the money has moved.
    static const char* const kBought[] = {"Paint bought", "Vinyl bought",   "Rims bought",
                                          "Tyres bought", "Spoiler bought", "Scoop bought"};
    PurchaseFeedback::Bought(price > 0 ? kBought[static_cast<int>(item)] : "Saved");

    GarageMenu_Handler* m = Menu();
    switch (item) {
        case Item::Paint:
            PaintPrice = 0;
            if (m) SetShown(m->SaveColorData_Btn, false), SetShown(m->rewardedPaintBtn, false);
            break;
        case Item::Vinyl:
            VinylsPrice = 0;
            if (m) SetShown(m->SaveVinylsData_Btn, false), SetShown(m->rewardedVinylBtn, false);
            break;
        case Item::Wheels:
            WheelsPrice = WheelsWidthPrice = 0;
            if (gc) gc->WheelIsChanged = gc->WidthIsChanged = false;
            if (m) SetShown(m->SaveRimsData_Btn, false), SetShown(m->rewardedWheelsBtn, false);
            break;
        case Item::Tires:
            TiresPrice = WheelsWidthPrice = 0;
            if (gc) gc->WheelIsChanged = gc->WidthIsChanged = false;
            if (m) SetShown(m->SaveTiresData_Btn, false), SetShown(m->rewardedTyresBtn, false);
            break;
        case Item::Spoiler:
            SpoilerPrice = 0;
            if (m) SetShown(m->SaveSpoilersData_Btn, false), SetShown(m->RemoveSpoilersData_Btn, true);
            break;
        case Item::Skooper:
            SkooperPrice = 0;
            if (m) SetShown(m->SaveSkoopersData_Btn, false), SetShown(m->RemoveSkoopersData_Btn, true);
            break;
    }
    return true;
}

void Data_Handler::SaveColorData() {
    Commit(Item::Paint, true);
}
void Data_Handler::SaveVinylsData() {
    Commit(Item::Vinyl, true);
}
void Data_Handler::SaveWheelsData() {
    Commit(Item::Wheels, true);
}
void Data_Handler::SaveTiresData() {
    Commit(Item::Tires, true);
}
void Data_Handler::SaveSpoilersData() {
    Commit(Item::Spoiler, true);
}
void Data_Handler::SaveSkoopersData() {
    Commit(Item::Skooper, true);
}

void Data_Handler::RewardedPaint() {
    Log::Info("reward given");
    Commit(Item::Paint, false);
}
void Data_Handler::RewardedVinyl() {
    Commit(Item::Vinyl, false);
}
void Data_Handler::RewardedRims() {
    Commit(Item::Wheels, false);
}
void Data_Handler::RewardedTyres() {
    Commit(Item::Tires, false);
}

namespace {
// Removes the fitted part; on a failed save the part stays fitted, on the car and in the record.
void RemovePart(bool VehicleData::*applied, std::vector<Ref<GameObject>> VehicleCustomization::*parts,
                Ref<GameObject> GarageMenu_Handler::*removeBtn) {
    VehicleDataManager* manager = CurrentCar::Manager();
    if (!manager || !manager->data) {
        Log::Error("Data_Handler: no current vehicle to remove the part from");
        return;
    }
    VehicleData& r = *manager->data;
    const bool was = r.*applied;
    r.*applied = false;
    if (!manager->SaveVehicleData()) {
        r.*applied = was;
        Log::Error("Data_Handler: the removal was not saved; the part stays fitted");
        return;
    }
    if (manager->vehicleCustomization)
        for (auto& p : (*manager->vehicleCustomization).*parts)
            if (p) p->SetActive(false);
    if (GarageMenu_Handler* m = Menu()) SetShown(m->*removeBtn, false);
}
}  // namespace

void Data_Handler::RemoveSpoilers() {
    RemovePart(&VehicleData::SpoilerIsApplied, &VehicleCustomization::Spoilers,
               &GarageMenu_Handler::RemoveSpoilersData_Btn);
}

void Data_Handler::RemoveSkoopers() {
    RemovePart(&VehicleData::SkooperIsApplied, &VehicleCustomization::Skoopers,
               &GarageMenu_Handler::RemoveSkoopersData_Btn);
}

void Data_Handler::WatchVideo(void (Data_Handler::*grant)()) {
    Ref<Data_Handler> self(this);
    auto success = [self, grant] {
        if (self) (self.get()->*grant)();
    };
    auto fail = [self] {
        if (self) self->VideoAdNotAvailable();
    };
    if (!AdManager::instance) {
        fail();
        return;
    }
    AdManager::instance->ShowRewardedAd(success, fail);
}

void Data_Handler::WatchVideoForBodyPaint() {
    WatchVideo(&Data_Handler::RewardedPaint);
}
void Data_Handler::WatchVideoForVinyl() {
    WatchVideo(&Data_Handler::RewardedVinyl);
}
void Data_Handler::WatchVideoForRim() {
    WatchVideo(&Data_Handler::RewardedRims);
}
void Data_Handler::WatchVideoForTyre() {
    WatchVideo(&Data_Handler::RewardedTyres);
}

void Data_Handler::VideoAdNotAvailable() {
    Toast::Show("Ad Is Not Available", 3, ToastPosition::Top);
}
