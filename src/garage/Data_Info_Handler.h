#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "garage/GarageData.h"
#include "platform/Component.h"
#include "platform/Math.h"

// The run-long catalogue holder: the catalogue, the save folder's name and the two paint operations.
class Data_Info_Handler : public platform::Component {
public:
    static Data_Info_Handler* instance;

    GarageDataPtr garageData;
    std::string PathName;  // the save folder's name under the data folder

    // Paint on the car shown in the garage ("CurrentVehicleID").
    void PaintPanel_ApplyPaint(const std::string& value);
    // Paint on the given car: its default texture, then the colour (a bad colour string is logged and
    // leaves the colour; the texture step has happened).
    static void PaintPanel_ApplyPaint(const std::string& value, int vehicleIndex);
    // Rim colour on the car being driven ("PlayerVehicleID").
    void RimsPanel_ApplyRimPaint(const std::string& value);
    static void RimsPanel_ApplyRimPaint(const std::string& value, int vehicleIndex);

    // "RRGGBB" or "RRGGBBAA", either case. Empty (and logged) when shorter than six characters or when a
    // digit read is not hexadecimal.
    static std::optional<platform::Color> GetColorFromString(const std::string& hexString);
    static std::optional<std::int32_t> HexToDec(const std::string& hex);
    static std::optional<float> HexToFloatNormalized(const std::string& hex);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
