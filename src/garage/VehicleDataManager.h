#pragma once
#include <string>
#include <vector>

#include "garage/GarageData.h"
#include "garage/VehicleCustomization.h"
#include "garage/VehicleData.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/vehicle/VehicleController.h"

// One per car object. Each time the car is switched on it becomes the current car, reads its record from
// the save file (or writes the file the first time) and puts the saved look on the car.
class VehicleDataManager : public platform::Component {
public:
    static VehicleDataManager* instance;

    VehicleDataPtr data;
    GarageDataPtr garageData;
    platform::Ref<VehicleCustomization> vehicleCustomization;
    platform::Ref<platform::VehicleController> car;
    WheelModelPtr wheel;
    std::string Path;
    platform::Vec3 ScaleLevel_0{1, 1, 1};
    platform::Vec3 ScaleLevel_1{1, 1, 1};
    platform::Vec3 ScaleLevel_2{1, 1, 1};
    platform::Vec3 ScaleLevel_3{1, 1, 1};
    std::vector<platform::Ref<platform::GameObject>> wheels;
    // The car's vehicle index: the look applied at switch-on goes to this car's resources.
    int vehicleIndex = 0;

    // Each returns false when it stopped at a failure (already logged).
    bool SaveVehicleData();
    // A purchase: saves the record and sets the profile values it costs as one change that a crash
    // cannot split (see PurchaseJournal). False, with nothing changed, when the save failed.
    bool SavePurchase(const std::vector<std::pair<std::string, int>>& profileValues);
    bool LoadVehicleData();
    bool CreateVehicleDataFiles();
    bool Apply_AllSettings();
    bool isSaveFile();
    void ShowDataPath();
    bool CheckWheels();
    bool CheckAllVisuals();
    bool CheckVinyls();
    bool CheckRimsColor();
    bool CheckSpoilers();
    bool CheckSkoopers();

    // root/Path/name/name_Save.txt, or empty (logged) when a name could leave the data folder.
    std::string SaveFilePath();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshPath();
    bool VehicleFolder(std::string& folder);
    bool WriteAndReport(const std::string& file);
    const platform::Vec3* ScaleLevel(int level) const;
    bool CheckParts(bool offered, bool applied, int index,
                    const std::vector<platform::Ref<platform::GameObject>>& parts, const char* what);
    platform::Routine FirstFrameWheels();
};
