#pragma once
#include <cstdint>
#include <functional>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"

class VehicleData;
class VehicleDataManager;

// Small steps every item button of the shop shares.
namespace shop_ui {

void SetShown(const platform::Ref<platform::GameObject>& go, bool shown);
// Writes price into the label, restarts the label's tween and plays the garage click.
void ShowPrice(const platform::Ref<platform::Text>& label, std::int32_t price);
// Restarts the label's tween and plays the garage click, without writing.
void Pulse(const platform::Ref<platform::Text>& label);
// The current car's manager and record, or nullptr (logged) when no car is on show.
VehicleDataManager* CurrentManager(const char* who);
// Subscribes fn to the click of the button on go (logged when go has none).
void BindClick(platform::GameObject* go, std::function<void()> fn, const char* who);

}  // namespace shop_ui
