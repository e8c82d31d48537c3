#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "scenes/UiFactory.h"

class Manu_Handler;
class GarageMenu_Handler;
class Garage_Customization;
class Data_Handler;
class VehicleSelection;
class Upgrades_Manager;
class VehicleComplete_info;
class DoorsHandler;

// The pieces the garage screen builders share.
namespace scenes::garage_screens {

// Shop prices and the video-unlockable cars: scene data, read from content/shop.
struct ShopSettings {
    std::vector<std::int32_t> rewardedCarsIndex{2, 3};
    std::int32_t vinylPrice = 1500;
    std::vector<std::int32_t> rimPrices, tyrePrices, widthPrices{0, 500, 900, 1300}, spoilerPrices,
        scoopPrices;
    std::vector<std::int32_t> speedPrices{10, 20, 30, 40}, accelerationPrices{10, 20, 30, 40},
        handlingPrices{10, 20, 30, 40};
    static ShopSettings Load(const std::string& file);
    // The price at index, or the last one when the list is shorter (0 for an empty list).
    static std::int32_t At(const std::vector<std::int32_t>& prices, size_t index);
};

struct Build {
    Manu_Handler* menu = nullptr;
    GarageMenu_Handler* garage = nullptr;
    Garage_Customization* shop = nullptr;
    Data_Handler* data = nullptr;
    VehicleSelection* selection = nullptr;
    Upgrades_Manager* upgrades = nullptr;
    VehicleComplete_info* info = nullptr;
    ShopSettings settings;
    int carCount = 0;
    int maxVinyls = 0, maxSpoilers = 0, maxScoops = 0;
};

platform::Button* Bind(platform::Button* b, std::function<void()> fn);
// A square item button with a swatch or caption and a tick mark (returned through tick).
platform::Button* ItemButton(platform::GameObject* row, const std::string& name, const std::string& caption,
                             const platform::Color& swatch, int slot, platform::Image** tick,
                             platform::SpritePtr picture = nullptr);
// A bottom strip for a list of item buttons, by default clear of the banner.
platform::GameObject* ItemRow(platform::GameObject* panel, const std::string& name, float y = 180);
// The price line with a coin caption; returns the number's text (with a restartable pulse tween).
platform::Text* PriceLabel(platform::GameObject* panel, const std::string& name, float x, float y);
// The coin or diamond of a price, just left of its label, shown and hidden with it.
void CurrencyIcon(platform::Text* price, bool diamonds);

void BuildShowroom(Build& b);
void BuildCarList(Build& b);
void BuildInfoAndInspect(Build& b);
void BuildDoorMarkers(Build& b, platform::GameObject* inspect, platform::Ref<DoorsHandler> doors);
void BuildCustomization(Build& b);
void BuildUpgrades(Build& b);

}  // namespace scenes::garage_screens
