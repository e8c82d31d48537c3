/*
 * Keeps one car's record in step with its save file and puts the recorded look on the car's
 * objects. Switching the car on leads to Apply_AllSettings, which loads an existing file or writes
 * a first one, and both routes end in the Check methods that turn the record's indices into
 * wheels, paint, vinyl, spoiler and scoop. Those Check methods use data without testing it, so a
 * record has to be set before they run. Loading, creating and saving refresh Path first, because
 * the folder they work in is built from it.
 */
#include "garage/VehicleDataManager.h"

#include "garage/Data_Info_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/PurchaseJournal.h"
#include "garage/TireWidth.h"
#include "garage/VehicleSaveFile.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/persist/DataPath.h"

#include <unistd.h>

#include <algorithm>

using namespace platform;
using namespace platform::persist;

VehicleDataManager* VehicleDataManager::instance = nullptr;

void VehicleDataManager::OnEnable() {
    instance = this;
    // Fetched before the settings are applied: without the catalogue CheckWheels stops with an
    // error and the colour lookups find nothing.
    if (Data_Info_Handler::instance) garageData = Data_Info_Handler::instance->garageData;
    if (!data) {
        Log::Error("VehicleDataManager: " + gameObject()->name + " has no vehicle record");
        return;
    }
    if (Garage_Customization::instance) {
        if (Slider* s = Garage_Customization::instance->TireWidthSlider.get())
            s->SetValue(static_cast<float>(data->SavedTireWidth_index));
    }
    Apply_AllSettings();
}

void VehicleDataManager::Start() {
    StartRoutine(FirstFrameWheels());
}

// Fits the wheels a second time 0.1 seconds after Start. CheckWheels removes the copies of the
// pass before, so the repeat does not stack wheels.
Routine VehicleDataManager::FirstFrameWheels() {
    co_await WaitSeconds{0.1};
    CheckWheels();
}

// Another car may have taken over instance since this one was switched on, so only the car that
// still holds it clears it.
void VehicleDataManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The four scales are set before anything else because CheckWheels reads them through ScaleLevel.
// From level to level y and z shrink by the same amount while x stays 1, so the rim stays round.
bool VehicleDataManager::Apply_AllSettings() {
    ScaleLevel_0 = Vec3(1, 1, 1);
    ScaleLevel_1 = Vec3(1, 0.8889498f, 0.8889498f);
    ScaleLevel_2 = Vec3(1, 0.7878905f, 0.7878905f);
    ScaleLevel_3 = Vec3(1, 0.6958469f, 0.6958469f);
    if (!data) return false;
    if (data->DataFilesCreated) return LoadVehicleData();
    // A record shipped with the flag off must not overwrite what the player saved in an earlier run.
    std::string file = SaveFilePath();
    // An empty path falls through to CreateVehicleDataFiles, which meets the same folder check and
    // returns false.
    if (!file.empty() && FileExists(file)) return LoadVehicleData();
    return CreateVehicleDataFiles();
}

// Without a Data_Info_Handler the previous Path stays in use.
void VehicleDataManager::RefreshPath() {
    if (Data_Info_Handler::instance) Path = Data_Info_Handler::instance->PathName;
}

// Builds root/Path/name and also serves as the null check on data for its callers. When it returns
// false the reason is already logged and folder must not be used.
bool VehicleDataManager::VehicleFolder(std::string& folder) {
    std::string error;
    if (!data || !JoinDataPath(Application::persistentDataPath(), {Path, data->name}, folder, error)) {
        Log::Error("VehicleDataManager: no save folder for " + (data ? data->name : std::string("?")) + ": " +
                   (data ? error : std::string("no record")));
        return false;
    }
    return true;
}

std::string VehicleDataManager::SaveFilePath() {
    RefreshPath();
    std::string folder;
    if (!VehicleFolder(folder)) return {};
    return folder + "/" + data->name + "_Save.txt";
}

// Looks only for the folder that Path names under the data root, not for this car's own folder or
// file, and takes Path as it stands without refreshing it.
bool VehicleDataManager::isSaveFile() {
    std::string folder, error;
    if (!JoinDataPath(Application::persistentDataPath(), {Path}, folder, error)) return false;
    return FolderExists(folder);
}

void VehicleDataManager::ShowDataPath() {
    std::string path = Application::persistentDataPath() + "/";
    if (Data_Info_Handler::instance) path += Data_Info_Handler::instance->PathName;
    Log::Info(path);
}

// Needs a non-null data; the callers have made sure of that through VehicleFolder.
bool VehicleDataManager::WriteAndReport(const std::string& file) {
    std::string error;
    if (!VehicleSaveFile::Write(file, *data, error)) {
        Log::Error("VehicleDataManager: could not save " + data->name + ": " + error);
        return false;
    }
    return true;
}

bool VehicleDataManager::SaveVehicleData() {
    RefreshPath();
    std::string folder, error;
    if (!VehicleFolder(folder)) return false;
    if (!EnsureFolder(folder, error)) {
        Log::Error("VehicleDataManager: " + error);
        return false;
    }
    if (!WriteAndReport(folder + "/" + data->name + "_Save.txt")) return false;
    // The sound confirms a finished write, so it comes after the last failure exit; a missing
    // sound does not change the result.
    if (Garage_Customization::instance)
        if (AudioSource* sound = Garage_Customization::instance->SaveDataAudio.get()) sound->Play();
    return true;
}

// The order matters: journal first, then the record file, then the profile values, and the journal
// goes last. The record in memory is not restored on failure, so a caller that changed it
// beforehand has to undo that itself, as GrantShownCar does.
bool VehicleDataManager::SavePurchase(const std::vector<std::pair<std::string, int>>& profileValues) {
    RefreshPath();
    if (!data) return false;
    std::string journal, error;
    PurchaseJournal::Entry entry{Path, data->name, data->ToJson(), profileValues};
    if (!PurchaseJournal::Write(Application::persistentDataPath(), entry, journal, error)) {
        Log::Error("VehicleDataManager: could not write the purchase journal: " + error);
        return false;
    }
    // With the record unsaved the purchase is off, so its journal must not stay behind.
    if (!SaveVehicleData()) {
        ::unlink(journal.c_str());
        return false;
    }
    PlayerPrefs::Change change;
    for (const auto& [key, value] : profileValues) PlayerPrefs::SetInt(key, value);
    // Until the commit the journal is what still holds the new profile values, so it is removed
    // only afterwards. The path is captured by value because the callback can run after this
    // function has returned.
    PlayerPrefs::AfterCommit([journal] { ::unlink(journal.c_str()); });
    return true;
}

// A missing file is no failure: the record in memory is then clamped and shown as it is. A file
// that cannot be read stops the load before any part of the look is applied.
bool VehicleDataManager::LoadVehicleData() {
    RefreshPath();
    std::string folder, error;
    if (!VehicleFolder(folder)) return false;
    // Only logged, since the car can still be shown from the record in memory.
    if (!EnsureFolder(folder, error)) Log::Error("VehicleDataManager: " + error);
    const std::string file = folder + "/" + data->name + "_Save.txt";
    if (FileExists(file) && !VehicleSaveFile::Read(file, *data, error)) {
        Log::Error("VehicleDataManager: save file " + file + " is not readable, left as it is: " + error);
        return false;
    }
    data->ClampToRanges();
    // The chain stops at the first failure, so a bad rim index, for example, also leaves paint,
    // spoiler and scoops untouched.
    return CheckWheels() && CheckAllVisuals() && CheckSpoilers() && CheckSkoopers();
}

bool VehicleDataManager::CreateVehicleDataFiles() {
    RefreshPath();
    if (!data) return false;
    // Set before the write so that the record is already marked when it goes to disk.
    data->DataFilesCreated = true;
    std::string folder, error;
    if (!VehicleFolder(folder)) return false;
    if (!EnsureFolder(folder, error)) {
        Log::Error("VehicleDataManager: " + error);
        return false;
    }
    const std::string file = folder + "/" + data->name + "_Save.txt";
    if (!WriteAndReport(file)) return false;
    // Reading the new file straight back proves that it decodes before the car relies on it.
    if (!VehicleSaveFile::Read(file, *data, error)) {
        Log::Error("VehicleDataManager: save file " + file + " did not read back: " + error);
        return false;
    }
    return CheckWheels() && CheckAllVisuals() && CheckSpoilers() && CheckSkoopers() && CheckRimsColor();
}

// A vinyl takes the place of body paint, so the colour is applied only when no vinyl is on.
bool VehicleDataManager::CheckAllVisuals() {
    if (data->vinylIsApplied) return CheckVinyls();
    int number = static_cast<int>(data->BodyColor);
    const std::string* value = garageData ? garageData->ColorValue(number) : nullptr;
    if (!value) return true;  // not one of the nine colours: nothing changes
    Data_Info_Handler::PaintPanel_ApplyPaint(*value, vehicleIndex);
    data->SavedColor_index = number;
    return true;
}

bool VehicleDataManager::CheckVinyls() {
    if (!data->hasVinyls || !data->vinylIsApplied) return true;
    Vehicle* v =
        Vehicles_Data_Container::instance ? Vehicles_Data_Container::instance->Entry(vehicleIndex) : nullptr;
    if (!v) {
        Log::Error(Str("VehicleDataManager: no visual resources for vehicle ", vehicleIndex));
        return false;
    }
    int index = data->SavedVinyl_index;
    if (index < 0 || index >= static_cast<int>(v->Vinyls.size())) {
        Log::Error(Str("VehicleDataManager: ", data->name, " has no vinyl ", index, " (", v->Vinyls.size(),
                       " vinyls)"));
        return false;
    }
    if (v->BodyMaterial) {
        // White leaves the vinyl texture untinted; the previous paint colour would otherwise show
        // through it.
        v->BodyMaterial->SetColor(Color(1, 1, 1, 1));
        v->BodyMaterial->SetMainTexture(v->Vinyls[static_cast<size_t>(index)]);
    }
    return true;
}

// A colour number the catalogue does not know leaves the rims as they are and still counts as
// success.
bool VehicleDataManager::CheckRimsColor() {
    const std::string* value = garageData ? garageData->ColorValue(data->SavedRimColor_index) : nullptr;
    if (value) Data_Info_Handler::RimsPanel_ApplyRimPaint(*value, vehicleIndex);
    return true;
}

// Switches every part off and then at most one on, so a change from part 2 to part 0 cannot leave
// both visible. With three parts and index 3 all are hidden, the error is logged and the result is
// false. An empty slot at a valid index shows nothing but succeeds.
bool VehicleDataManager::CheckParts(bool offered, bool applied, int index,
                                    const std::vector<Ref<GameObject>>& parts, const char* what) {
    if (!offered) return true;
    for (auto& p : parts)
        if (p) p->SetActive(false);
    if (!applied) return true;
    if (index < 0 || index >= static_cast<int>(parts.size())) {
        Log::Error(
            Str("VehicleDataManager: ", data->name, " has no ", what, " ", index, " (", parts.size(), ")"));
        return false;
    }
    if (auto& part = parts[static_cast<size_t>(index)]) part->SetActive(true);
    return true;
}

bool VehicleDataManager::CheckSpoilers() {
    // Tested first, so a car that offers no spoilers does not need a VehicleCustomization.
    if (!data->hasSpoilers) return true;
    if (!vehicleCustomization) {
        Log::Error("VehicleDataManager: " + data->name + " has no VehicleCustomization");
        return false;
    }
    return CheckParts(true, data->SpoilerIsApplied, data->SavedSpoiler_index, vehicleCustomization->Spoilers,
                      "spoiler");
}

bool VehicleDataManager::CheckSkoopers() {
    if (!data->hasSkoopers) return true;
    if (!vehicleCustomization) {
        Log::Error("VehicleDataManager: " + data->name + " has no VehicleCustomization");
        return false;
    }
    return CheckParts(true, data->SkooperIsApplied, data->SavedSkooper_index, vehicleCustomization->Skoopers,
                      "scoop");
}

// Gives nullptr outside 0 to 3, which CheckWheels takes as "leave the rim's scale alone".
const Vec3* VehicleDataManager::ScaleLevel(int level) const {
    switch (level) {
        case 0:
            return &ScaleLevel_0;
        case 1:
            return &ScaleLevel_1;
        case 2:
            return &ScaleLevel_2;
        case 3:
            return &ScaleLevel_3;
        default:
            return nullptr;
    }
}

// Chooses the rim model, replaces the wheel copies, sets the wheel radius, scales the rims and
// finally dresses the tyre material. The checks up to the rim index come before anything is
// destroyed, so failing there keeps the old wheels. A later failure returns false with the new
// wheels already mounted.
bool VehicleDataManager::CheckWheels() {
    car = gameObject()->GetComponent<VehicleController>();
    if (!car) {
        Log::Error("VehicleDataManager: " + gameObject()->name + " has no vehicle controller");
        return false;
    }
    if (!garageData) {
        Log::Error("VehicleDataManager: no catalogue for " + data->name);
        return false;
    }
    const int rim = data->SavedRim_index;
    if (rim < 0 || rim >= static_cast<int>(garageData->wheels.size()) ||
        !garageData->wheels[size_t(rim)].wheel) {
        Log::Error(Str("VehicleDataManager: ", data->name, " has no rim ", rim, " (",
                       garageData->wheels.size(), " wheel models)"));
        return false;
    }
    wheel = garageData->wheels[size_t(rim)].wheel;
    data->SelectedWheel = wheel;

    // The copies of an earlier pass go, or every switch-on would add four more objects to the scene.
    for (auto& old : wheels)
        if (old) GameObject::Destroy(old.get());
    wheels.clear();

    for (VehicleWheel* w : car->AllWheels()) {
        GameObject* model = w ? w->wheelModel.get() : nullptr;
        if (!model) continue;
        if (auto* own = model->GetComponent<MeshRenderer>()) own->SetEnabled(false);
        // Has to happen before Instantiate: the copy is placed under this same model and would be
        // switched off with the other children. For that reason too the model itself stays on and
        // only its renderer is disabled.
        for (Transform* child : model->transform().children()) child->gameObject()->SetActive(false);
        const Transform& mt = model->transform();
        GameObject* copy = GameObject::Instantiate(wheel->build(), mt.position(), mt.rotation(), model);
        if (!copy) continue;
        wheels.emplace_back(copy);
        // Positive x position marks the right-hand side. A model whose own x scale is negative
        // already mirrors what hangs under it, so flipping the copy as well would cancel that out.
        if (mt.localScale().x > 0 && mt.localPosition().x > 0) {
            Vec3 s = copy->transform().localScale();
            copy->transform().SetLocalScale(Vec3(-s.x, s.y, s.z));  // right-hand wheels are mirrored
        }
    }

    const Vec3 extents = wheel->bounds().extents();
    // Extents are half sizes, so the largest one is the radius of a wheel that is taller than it
    // is thick: (0.12, 0.34, 0.34) gives 0.34.
    const float radius = std::max({extents.x, extents.y, extents.z});
    for (auto* named :
         {&car->frontLeftWheel, &car->frontRightWheel, &car->rearLeftWheel, &car->rearRightWheel})
        if (VehicleWheel* w = named->get()) w->radius = radius;

    const Vec3* scale = ScaleLevel(data->SavedTireWidth_index);
    for (auto& copy : wheels) {
        if (!copy) continue;
        TireWidth* tw = copy->GetComponentInChildren<TireWidth>(true);
        if (!tw) continue;
        if (!tw->ShowTireWidth()) return false;
        if (scale && tw->Rim) tw->Rim->transform().SetLocalScale(*scale);
    }

    Garage_Customization* gc = Garage_Customization::instance;
    // The tyre material belongs to the garage, so without it the wheels are done and this is a
    // success.
    if (!gc || !gc->tireMaterial) return true;
    const int tire = data->SavedTire_index;
    // One index reads both lists, so it must fit the shorter one: with five textures and four
    // normal maps, tyre 4 is refused.
    if (tire < 0 || tire >= static_cast<int>(gc->TireTextures.size()) ||
        tire >= static_cast<int>(gc->TireNormalMap.size())) {
        Log::Error(Str("VehicleDataManager: ", data->name, " has no tyre ", tire, " (",
                       gc->TireTextures.size(), " tyre textures)"));
        return false;
    }
    gc->tireMaterial->SetMainTexture(gc->TireTextures[size_t(tire)]);
    // The keyword goes with the _BumpMap texture, as a shader variant without normal mapping would
    // ignore the map.
    gc->tireMaterial->EnableKeyword("_NORMALMAP");
    gc->tireMaterial->SetTexture("_BumpMap", gc->TireNormalMap[size_t(tire)]);
    return true;
}
