/*
 * Helpers that let shop buttons show items, display prices, find the current car and subscribe to
 * clicks. Absent objects are tolerated: the display helpers skip them silently, while the lookup
 * and the click binding log an error naming the caller.
 */
#include "garage/ShopUi.h"

#include <string>

#include "garage/CurrentCar.h"
#include "garage/Garage_Customization.h"
#include "garage/VehicleDataManager.h"
#include "platform/Log.h"
#include "platform/Tween.h"

using namespace platform;

namespace shop_ui {

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void Pulse(const Ref<Text>& label) {
    if (label)
        if (auto* t = label->gameObject()->GetComponent<Tween>()) t->Restart();
    // The click sound doesn't depend on the label, so it is requested even when the label or its
    // tween is absent.
    if (Garage_Customization::instance) Garage_Customization::instance->PlayClick();
}

void ShowPrice(const Ref<Text>& label, std::int32_t price) {
    if (label) label->text = std::to_string(price);
    Pulse(label);
}

VehicleDataManager* CurrentManager(const char* who) {
    VehicleDataManager* m = CurrentCar::Manager();
    if (!m || !m->data) {
        Log::Error(std::string(who) + ": no car on show");
        return nullptr;
    }
    return m;
}

void BindClick(GameObject* go, std::function<void()> fn, const char* who) {
    auto* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button) {
        // go may itself be null here, hence the placeholder name.
        Log::Error(std::string(who) + ": no button on " + (go ? go->name : std::string("?")));
        return;
    }
    button->onClick.Add(std::move(fn));
}

}  // namespace shop_ui
