/*
 * Applies body and rim colours to a car's materials and parses the hexadecimal strings they come
 * from. The overloads without an index look up the shown car for body paint and the driven car for
 * rims, then call the static ones. Parsing goes from GetColorFromString through
 * HexToFloatNormalized to HexToDec, and an empty optional from any step means no colour is set.
 */
#include "garage/Data_Info_Handler.h"

#include "garage/CurrentCar.h"
#include "garage/VehicleDataManager.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

Data_Info_Handler* Data_Info_Handler::instance = nullptr;

namespace {
Vehicle* VehicleEntry(int index) {
    if (!Vehicles_Data_Container::instance) {
        Log::Error("Data_Info_Handler: no Vehicles_Data_Container");
        return nullptr;
    }
    return Vehicles_Data_Container::instance->Entry(index);
}
}  // namespace

void Data_Info_Handler::PaintPanel_ApplyPaint(const std::string& value) {
    PaintPanel_ApplyPaint(value, CurrentCar::Shown());
}

void Data_Info_Handler::PaintPanel_ApplyPaint(const std::string& value, int vehicleIndex) {
    Vehicle* v = VehicleEntry(vehicleIndex);
    // An unknown car or one without a body material is skipped, with no change made.
    if (!v || !v->BodyMaterial) return;
    v->BodyMaterial->SetMainTexture(v->defaultTexture);
    if (auto c = GetColorFromString(value)) v->BodyMaterial->SetColor(*c);
}

void Data_Info_Handler::RimsPanel_ApplyRimPaint(const std::string& value) {
    RimsPanel_ApplyRimPaint(value, CurrentCar::Driven());
}

void Data_Info_Handler::RimsPanel_ApplyRimPaint(const std::string& value, int vehicleIndex) {
    Vehicle* v = VehicleEntry(vehicleIndex);
    if (!v || !v->RimMaterial) return;
    if (auto c = GetColorFromString(value)) v->RimMaterial->SetColor(*c);
}

std::optional<std::int32_t> Data_Info_Handler::HexToDec(const std::string& hex) {
    // Eight digits are the most that fit in 32 bits, so value cannot overflow in the loop below.
    if (hex.empty() || hex.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char ch : hex) {
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            return std::nullopt;
        // Each digit shifts the earlier ones up by one place: "FF" gives 15, then 15 * 16 + 15 =
        // 255.
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    // The result is signed, so "7FFFFFFF" is the largest accepted value and "80000000" is refused.
    if (value > 0x7FFFFFFFu) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<float> Data_Info_Handler::HexToFloatNormalized(const std::string& hex) {
    auto d = HexToDec(hex);
    if (!d) return std::nullopt;
    // Two digits map to 0 to 1: "80" is 128, or about 0.502.
    return static_cast<float>(*d) / 255.0f;
}

std::optional<Color> Data_Info_Handler::GetColorFromString(const std::string& hexString) {
    if (hexString.size() < 6) {
        Log::Error("GetColorFromString: \"" + hexString + "\" is shorter than six hexadecimal digits");
        return std::nullopt;
    }
    auto r = HexToFloatNormalized(hexString.substr(0, 2));
    auto g = HexToFloatNormalized(hexString.substr(2, 2));
    auto b = HexToFloatNormalized(hexString.substr(4, 2));
    std::optional<float> a = 1.0f;
    // Alpha needs both of its digits; with six or seven characters it stays 1, and anything past
    // the eighth is ignored. "FF8000" gives about (1, 0.502, 0, 1).
    if (hexString.size() >= 8) a = HexToFloatNormalized(hexString.substr(6, 2));
    if (!r || !g || !b || !a) {
        Log::Error("GetColorFromString: \"" + hexString + "\" holds a character that is not hexadecimal");
        return std::nullopt;
    }
    return Color(*r, *g, *b, *a);
}

void Data_Info_Handler::OnEnable() {
    instance = this;
}

void Data_Info_Handler::Start() {
    GameObject::DontDestroyOnLoad(gameObject());
}

void Data_Info_Handler::Update() {
    if (Input::GetKeyUp(KeyCode::P) && CurrentCar::Manager()) CurrentCar::Manager()->ShowDataPath();
}

void Data_Info_Handler::OnDestroy() {
    // A later instance that has taken over the pointer is left registered.
    if (instance == this) instance = nullptr;
}
