/*
 * Turns the shop's pending choices into changes on the current car's record, paid in cash or
 * granted after a rewarded video. Both routes end in Commit, which picks the item's row from a
 * table, writes the choice, saves it together with the new cash total and undoes the write if the
 * save fails. Removing a spoiler or scoop has its own path with the same undo. Choices and prices
 * stay on the component between calls, so SeedFrom has to run before another car is edited.
 */
#include "garage/Data_Handler.h"

#include <vector>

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
    // Clears the pointer only if it still names this component; one enabled later has already put
    // itself there and must stay registered.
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
    // The record holds the colour as a number and the shop holds it as a name. A number outside
    // the palette leaves the name empty instead of indexing past the table.
    const int colour = static_cast<int>(r.BodyColor);
    Color_Value = paint::Valid(colour) ? paint::Names()[static_cast<size_t>(colour)] : std::string();
    // A price left from the previous car would otherwise be added to the next charge, since Commit
    // sums whatever these fields hold.
    WheelsPrice = WheelsWidthPrice = SpoilerPrice = SkooperPrice = PaintPrice = TiresPrice = VinylsPrice = 0;
    if (Garage_Customization* gc = Garage_Customization::instance)
        gc->WheelIsChanged = gc->WidthIsChanged = false;
}

// Member pointers let Commit charge, write and update buttons for any item without branching on
// which one it is; only apply holds code specific to the item.
struct Data_Handler::Row {
    std::vector<std::int32_t Data_Handler::*> prices;  // summed to charge, zeroed once bought
    void (*apply)(const Data_Handler& shop, VehicleData& record);
    const char* bought;  // the confirmation once the money has moved
    bool wheelChange;    // the rim or width change is settled
    Ref<GameObject> GarageMenu_Handler::*saveBtn;
    Ref<GameObject> GarageMenu_Handler::*otherBtn;  // the video button hidden, or the remove button shown
    bool otherShown;
};

const Data_Handler::Row& Data_Handler::RowFor(Item item) {
    using DH = Data_Handler;
    using GM = GarageMenu_Handler;
    // Rows are indexed by the numeric value of Item, so their order must follow the enum: Paint is
    // row 0 and Skooper row 5. A new item needs its row at the matching place.
    static const Row rows[] = {
        {{&DH::PaintPrice},
         [](const DH& d, VehicleData& r) {
             // A name that yields a negative number leaves the stored body colour alone, but the
             // vinyl still comes off, as paint replaces it.
             if (int n = paint::NumberOf(d.Color_Value); n >= 0) r.BodyColor = static_cast<BodyColorValue>(n);
             r.vinylIsApplied = false;
         },
         "Paint bought", false, &GM::SaveColorData_Btn, &GM::rewardedPaintBtn, false},
        {{&DH::VinylsPrice},
         [](const DH& d, VehicleData& r) {
             r.vinylIsApplied = true;
             r.SavedVinyl_index = d.VinylsIndex;
         },
         "Vinyl bought", false, &GM::SaveVinylsData_Btn, &GM::rewardedVinylBtn, false},
        {{&DH::WheelsPrice, &DH::WheelsWidthPrice},
         [](const DH& d, VehicleData& r) {
             r.SavedRim_index = d.RimIndex;
             r.SavedRimColor_index = d.RimPaintIndex;
             r.SavedTireWidth_index = d.TireWidthIndex;
         },
         "Rims bought", true, &GM::SaveRimsData_Btn, &GM::rewardedWheelsBtn, false},
        {{&DH::TiresPrice, &DH::WheelsWidthPrice},
         [](const DH& d, VehicleData& r) {
             // Width belongs to both the rims and the tyres row. Whichever is bought first charges
             // WheelsWidthPrice and zeroes it, so buying the other afterwards does not charge the
             // same width twice.
             r.SavedTire_index = d.TiresIndex;
             r.SavedTireWidth_index = d.TireWidthIndex;
         },
         "Tyres bought", true, &GM::SaveTiresData_Btn, &GM::rewardedTyresBtn, false},
        {{&DH::SpoilerPrice},
         [](const DH& d, VehicleData& r) {
             r.SpoilerIsApplied = true;
             r.SavedSpoiler_index = d.SpoilersIndex;
         },
         "Spoiler bought", false, &GM::SaveSpoilersData_Btn, &GM::RemoveSpoilersData_Btn, true},
        {{&DH::SkooperPrice},
         [](const DH& d, VehicleData& r) {
             r.SkooperIsApplied = true;
             r.SavedSkooper_index = d.SkoopersIndex;
         },
         "Scoop bought", false, &GM::SaveSkoopersData_Btn, &GM::RemoveSkoopersData_Btn, true},
    };
    return rows[static_cast<int>(item)];
}

// Works out the price, checks the cash, then writes, saves and only at the end touches prices and
// buttons. With TiresPrice 300, WheelsWidthPrice 200 and 1200 cash, the price is 500 and 700 is
// saved as the new total; with 400 cash it returns false before the record changes. A video grant
// skips the sum, so its price is 0 and the cash total is saved unchanged.
bool Data_Handler::Commit(Item item, bool paid) {
    VehicleDataManager* manager = CurrentCar::Manager();
    if (!manager || !manager->data) {
        Log::Error("Data_Handler: no current vehicle to save the purchase on");
        return false;
    }
    VehicleData& r = *manager->data;
    const Row& row = RowFor(item);
    std::int32_t price = 0;
    if (paid)
        for (auto p : row.prices) price += this->*p;
    Garage_Customization* gc = Garage_Customization::instance;
    // This has to precede the cash test, which a negative price would pass: at -50, cash - price
    // would add 50 to the player's total.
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

    // The whole record is copied because each row writes different fields; one assignment then
    // undoes any of them.
    const VehicleData before = r;
    row.apply(*this, r);
    // Money moves only once the purchase is safely on disk.
    if (!manager->SavePurchase({{ProfileKeys::TotalCash, cash - price}})) {
        r = before;
        Log::Error("Data_Handler: the purchase was not saved; nothing was charged");
        return false;
    }
    PurchaseFeedback::Bought(price > 0 ? row.bought : "Saved");

    // Reached only after a successful save, so a failed purchase keeps its prices and can be tried
    // again. A grant clears them too, and the same choice is not charged later.
    for (auto p : row.prices) this->*p = 0;
    if (row.wheelChange && gc) gc->WheelIsChanged = gc->WidthIsChanged = false;
    // The menu is optional here: without it the purchase still stands and only the buttons are
    // left as they were.
    if (GarageMenu_Handler* m = Menu()) {
        SetShown(m->*row.saveBtn, false);
        SetShown(m->*row.otherBtn, row.otherShown);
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
    Log::Debug("reward given");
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
    // The old flag is remembered rather than assumed true, so a failed save cannot mark a part as
    // fitted on a car that had none.
    const bool was = r.*applied;
    r.*applied = false;
    if (!manager->SaveVehicleData()) {
        r.*applied = was;
        Log::Error("Data_Handler: the removal was not saved; the part stays fitted");
        return;
    }
    // The models are hidden only after the save, which keeps car and record in step. The saved
    // part index is left as it was; only the applied flag says whether the part is fitted.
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
    // The grant runs when the ad reports success and commits the choices pending at that moment,
    // not a copy from when the button was pressed. Both callbacks test self first, because the
    // component may be gone by then.
    auto success = [self, grant] {
        if (self) (self.get()->*grant)();
    };
    auto fail = [self] {
        if (self) self->VideoAdNotAvailable();
    };
    // With no ad manager the player gets the same message as for a failed ad, and nothing is
    // granted.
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
