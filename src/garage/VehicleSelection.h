#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "garage/GarageData.h"
#include "garage/VehicleData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"

// The showroom: one car on the stand at a time, its panel (name, class, status, price or "Owned", stat
// bars), and unlocking a locked car for diamonds or after rewarded videos.
class VehicleSelection : public platform::Component {
public:
    static VehicleSelection* instance;

    VehicleDataPtr vehicleData;
    GarageDataPtr garageData;
    std::vector<platform::Ref<platform::GameObject>> Vehicles;
    platform::Ref<platform::GameObject> CurrentActiveVehicle;
    platform::Ref<platform::Slider> Speed, Acceleration, Handling;
    platform::Ref<platform::Text> speedValue_Txt, AccelerationValue_Txt, HandlingValue_Txt;
    platform::Ref<platform::Text> NameText, ClassText, StatusText;
    platform::Ref<platform::Text> PriceText, OwnedText;
    platform::Ref<platform::GameObject> TuneButton;
    std::int32_t carindex = 0;
    platform::Ref<platform::GameObject> buyBtn, rewardedCarBtn;
    platform::Ref<platform::Text> adsToWatchText;
    platform::Ref<platform::GameObject> SelectBtn;
    bool CanShowStats = true;
    std::int32_t adsToWatch = 0;
    std::int32_t watchedAds = 0;
    std::vector<std::int32_t> rewardedCarsIndex;

    void SelectVehicle(int index);
    void SpawnVehicle();
    void StartFunctionCall();
    void ReadVehicleData(int id);
    void HideAllVehicles();
    void UnlockVehicle();
    void WatchVideosToUnlockCar();
    void RewardedCar();
    void VideoNotAvailable();
    void PlayUnlockVehicleAnimation();

    // "A", "B" or "C"; empty for a value outside the enumeration.
    static std::string ClassName(VehicleClass c);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The showroom car at index, or nullptr (logged) when there is none.
    platform::GameObject* VehicleAt(int index) const;
    // A driven-car index that names a showroom car: the stored one, else the first car.
    int ValidIndex(int index) const;
    // Switches car index on and makes it the package's current vehicle and the shop's current car.
    bool ShowCar(int index);
    // Marks the shown car owned and saves it; all or nothing.
    bool GrantShownCar(int diamondsCharged);
    void StatBar(const platform::Ref<platform::Slider>& bar, const platform::Ref<platform::Text>& label,
                 float value);
};
