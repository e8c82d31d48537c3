/*
 * Keeps the shop's display in step with the saved choices and runs the menu's camera fly-through.
 * The Check methods read a saved index, mostly from the current car's record, and pass it to the
 * tick lists, where one tick at most is left showing. Paint requests go straight on to
 * Data_Info_Handler. OnEnable publishes instance before it starts the first fly-through; after
 * that StopCamAnimation and PlayCamAnimation work as a pair on the same paths.
 */
#include "garage/Garage_Customization.h"

#include "garage/CameraPathAnimator.h"
#include "garage/CurrentCar.h"
#include "garage/Data_Info_Handler.h"
#include "garage/VehicleDataManager.h"
#include "garage/VehicleSelection.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

Garage_Customization* Garage_Customization::instance = nullptr;

namespace {
const VehicleData* CurrentRecord() {
    return CurrentCar::Record().get();
}
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void Garage_Customization::OnEnable() {
    instance = this;
    // Taken once here; if Data_Info_Handler is not up yet, garageData keeps its earlier value.
    if (Data_Info_Handler::instance) garageData = Data_Info_Handler::instance->garageData;
    PlayCamAnimation();
}

void Garage_Customization::Update() {
    TotalCash = PlayerPrefs::GetInt(ProfileKeys::TotalCash);
    TotalDiamond = PlayerPrefs::GetInt(ProfileKeys::TotalDiamond);
}

void Garage_Customization::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Garage_Customization::PaintPanel_ApplyPaint(const std::string& value) {
    if (Data_Info_Handler::instance) Data_Info_Handler::instance->PaintPanel_ApplyPaint(value);
}

void Garage_Customization::RimsPanel_ApplyRimPaint(const std::string& value) {
    if (Data_Info_Handler::instance) Data_Info_Handler::instance->RimsPanel_ApplyRimPaint(value);
}

void Garage_Customization::HideAll(const Ticks& ticks) {
    for (auto& t : ticks)
        if (t) t->gameObject()->SetActive(false);
}

void Garage_Customization::ShowOnly(const Ticks& ticks, int index) {
    HideAll(ticks);
    if (index >= 0 && index < static_cast<int>(ticks.size()))
        if (auto& t = ticks[static_cast<size_t>(index)]) t->gameObject()->SetActive(true);
}

void Garage_Customization::CheckColorTick() {
    // With no current record the ticks stay as they were.
    if (auto* r = CurrentRecord()) ShowOnly(AllColorBtn_Tick, r->SavedColor_index);
}

void Garage_Customization::CheckRimColorTick() {
    // The rim colour index is read from PlayerPrefs, not from the car's record as the other ticks
    // are.
    ShowOnly(AllRimColorBtn_Tick, PlayerPrefs::GetInt(ProfileKeys::RimColorIndex));
}

void Garage_Customization::CheckVisualsTick() {
    // Cleared first, because a car without an applied vinyl never reaches ShowOnly and would keep
    // the last car's tick.
    HideAll(AllVisualsBtn_Tick);
    if (auto* r = CurrentRecord(); r && r->vinylIsApplied) ShowOnly(AllVisualsBtn_Tick, r->SavedVinyl_index);
}

void Garage_Customization::CheckRimsTick() {
    if (auto* r = CurrentRecord()) ShowOnly(AllRimsBtn_Tick, r->SavedRim_index);
}

void Garage_Customization::CheckTiresTick() {
    if (auto* r = CurrentRecord()) ShowOnly(AllTiresBtn_Tick, r->SavedTire_index);
}

void Garage_Customization::CheckSpoilerTick() {
    HideAll(AllSpoilerBtn_Tick);
    if (auto* r = CurrentRecord(); r && r->SpoilerIsApplied)
        ShowOnly(AllSpoilerBtn_Tick, r->SavedSpoiler_index);
}

void Garage_Customization::CheckSkooperTick() {
    HideAll(AllSkooperBtn_Tick);
    if (auto* r = CurrentRecord(); r && r->SkooperIsApplied)
        ShowOnly(AllSkooperBtn_Tick, r->SavedSkooper_index);
}

void Garage_Customization::CheckTireWidthSelection() {
    // The old mark goes before the record is tested, so with no record or a level outside the list
    // no width is marked.
    for (auto& m : TireWidthSelections) SetShown(m, false);
    const VehicleData* r = CurrentRecord();
    if (!r) return;
    const int level = r->SavedTireWidth_index;
    if (level >= 0 && level < static_cast<int>(TireWidthSelections.size()))
        SetShown(TireWidthSelections[static_cast<size_t>(level)], true);
}

void Garage_Customization::DiableAllVehicleButtonTicks() {
    for (auto& t : VehicleButtonTicks) SetShown(t, false);
}

void Garage_Customization::ApplyVehicleButtonTick(int index) {
    DiableAllVehicleButtonTicks();
    if (index >= 0 && index < static_cast<int>(VehicleButtonTicks.size()))
        SetShown(VehicleButtonTicks[static_cast<size_t>(index)], true);
}

void Garage_Customization::ApplyDefaultVehicleButtonTick() {
    // -1 lies outside the list, so with no selection every car button loses its tick.
    ApplyVehicleButtonTick(VehicleSelection::instance ? VehicleSelection::instance->carindex : -1);
}

// Equal indexes mean the current path has been played, so another is drawn. With three paths and
// both at 0, it draws until it gets 1 or 2, then stores that as previous, and the next call draws
// again. If currentAnimIndex was set to something else beforehand, that path is used without a
// draw.
void Garage_Customization::PlayCamAnimation() {
    const int count = static_cast<int>(AnimationPaths.size());
    if (count == 0) return;
    // With one path there is no other to pick: replay it rather than draw forever.
    if (count > 1 && currentAnimIndex == previousAnimIndex) {
        do {
            currentAnimIndex = Random::Range(0, count);
        } while (currentAnimIndex == previousAnimIndex);
    }
    // Guards the indexing below against a number left over from a longer list or set from outside.
    if (currentAnimIndex < 0 || currentAnimIndex >= count) currentAnimIndex = 0;
    previousAnimIndex = currentAnimIndex;
    // Set before the objects are activated, so the chosen path already carries the flag when it
    // comes on. The loop then activates the other paths too.
    if (auto& path = AnimationPaths[static_cast<size_t>(currentAnimIndex)]) path->playOnStart = true;
    for (auto& path : AnimationPaths)
        if (path) path->gameObject()->SetActive(true);
}

void Garage_Customization::StopCamAnimation() {
    for (auto& path : AnimationPaths) {
        if (!path) continue;
        // Clearing the flag on each path matters for the next PlayCamAnimation, which sets it on
        // the chosen path but does not clear it on the others.
        path->playOnStart = false;
        path->isPlaying = false;
        path->gameObject()->SetActive(false);
    }
}

void Garage_Customization::PlayClick() {
    // Silent unless both the source and the clip are set.
    if (BtnClick_ASouce && BtnClick_Clip) BtnClick_ASouce->PlayOneShot(BtnClick_Clip);
}

void Garage_Customization::PlayBackClick() {
    if (BtnClick_ASouce && BtnClickBack_Clip) BtnClick_ASouce->PlayOneShot(BtnClickBack_Clip);
}
