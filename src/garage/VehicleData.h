#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "garage/WheelModel.h"

enum class VehicleClass : std::int32_t { A = 0, B = 1, C = 2 };
enum class Breaking : std::int32_t { ABS = 0, TCS = 1, ESP = 2 };
enum class Transmission : std::int32_t { Automatic = 0, Manual = 1 };
enum class BodyColorValue : std::int32_t { Black = 0, White, Gray, Gold, Green, Red, Orange, Blue, Yellow };

// One car's record: its fixed figures and everything bought for it. Shared (one object) by the
// showroom car and the car template, so garage changes are seen by the driving scenes of the same run.
class VehicleData {
public:
    std::string name;  // the record's own name: names its save folder and file

    bool DataFilesCreated = false;
    std::string VehicleName;
    std::int32_t price = 0;
    std::int32_t TopSpeed = 0;
    VehicleClass Class = VehicleClass::A;
    Breaking Breakes = Breaking::ABS;
    std::string CompanyName;
    std::string MaxTorque;
    Transmission transmissionType = Transmission::Automatic;
    std::string Mileage;
    float SpeedValue = 0;
    float AccelerationValue = 0;
    float HandlingValue = 0;
    BodyColorValue BodyColor = BodyColorValue::Black;
    BodyColorValue RimColor = BodyColorValue::Black;  // carried; nothing reads it
    bool hasVinyls = false;
    bool hasSpoilers = false;
    bool hasSkoopers = false;
    WheelModelPtr SelectedWheel;
    bool vinylIsApplied = false;
    bool SpoilerIsApplied = false;
    bool SkooperIsApplied = false;
    bool isUnlocked = false;
    std::int32_t SavedColor_index = 0;
    std::int32_t SavedRimColor_index = 0;
    std::int32_t SavedVinyl_index = 0;
    std::int32_t SavedSpoiler_index = 0;
    std::int32_t SavedSkooper_index = 0;
    std::int32_t SavedRim_index = 0;
    std::int32_t SavedTire_index = 0;
    std::int32_t SavedTireWidth_index = 0;
    bool UpgradesLevelsAdjusted = false;  // carried; nothing reads it
    std::int32_t SpeedLevel = 1;
    std::int32_t AccelerationLevel = 1;
    std::int32_t HandlingLevel = 1;

    // The last upgrade stage (the upgrade screen's top stage).
    static constexpr std::int32_t kTopStage = 5;

    // The save file's JSON: every field above but name, in this order, no white space.
    std::string ToJson() const;
    // All or nothing: on a text that is not a JSON object of the record, returns false with the reason
    // and leaves the record as it was. Missing keys leave their fields; unknown keys are ignored.
    bool FromJson(const std::string& text, std::string& error);
    // Brings each numeric field into its range: the catalogue's, plus what the bought stages add (each
    // change logged). The game does it to every record it loads, so no file can make a car immobile
    // or overflow the upgrade sums.
    void ClampToRanges();

    template <typename Self, typename V>
    static void VisitFields(Self& r, V& v);
};

template <typename Self, typename V>
void VehicleData::VisitFields(Self& r, V& v) {
    v.Field("DataFilesCreated", r.DataFilesCreated);
    v.Field("VehicleName", r.VehicleName);
    v.Field("price", r.price);
    v.Field("TopSpeed", r.TopSpeed);
    v.Field("Class", r.Class);
    v.Field("Breakes", r.Breakes);
    v.Field("CompanyName", r.CompanyName);
    v.Field("MaxTorque", r.MaxTorque);
    v.Field("transmissionType", r.transmissionType);
    v.Field("Mileage", r.Mileage);
    v.Field("SpeedValue", r.SpeedValue);
    v.Field("AccelerationValue", r.AccelerationValue);
    v.Field("HandlingValue", r.HandlingValue);
    v.Field("BodyColor", r.BodyColor);
    v.Field("RimColor", r.RimColor);
    v.Field("hasVinyls", r.hasVinyls);
    v.Field("hasSpoilers", r.hasSpoilers);
    v.Field("hasSkoopers", r.hasSkoopers);
    v.ObjectRef("SelectedWheel", r.SelectedWheel ? r.SelectedWheel->instanceID() : 0);
    v.Field("vinylIsApplied", r.vinylIsApplied);
    v.Field("SpoilerIsApplied", r.SpoilerIsApplied);
    v.Field("SkooperIsApplied", r.SkooperIsApplied);
    v.Field("isUnlocked", r.isUnlocked);
    v.Field("SavedColor_index", r.SavedColor_index);
    v.Field("SavedRimColor_index", r.SavedRimColor_index);
    v.Field("SavedVinyl_index", r.SavedVinyl_index);
    v.Field("SavedSpoiler_index", r.SavedSpoiler_index);
    v.Field("SavedSkooper_index", r.SavedSkooper_index);
    v.Field("SavedRim_index", r.SavedRim_index);
    v.Field("SavedTire_index", r.SavedTire_index);
    v.Field("SavedTireWidth_index", r.SavedTireWidth_index);
    v.Field("UpgradesLevelsAdjusted", r.UpgradesLevelsAdjusted);
    v.Field("SpeedLevel", r.SpeedLevel);
    v.Field("AccelerationLevel", r.AccelerationLevel);
    v.Field("HandlingLevel", r.HandlingLevel);
}

using VehicleDataPtr = std::shared_ptr<VehicleData>;
