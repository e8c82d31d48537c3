/*
 * Shows a toast for each purchase outcome and, on a refusal, shakes the matching balance label on
 * every ShowCash found in the engine.
 */
#include "shell/PurchaseFeedback.h"

#include "platform/Engine.h"
#include "platform/Toast.h"
#include "profile/ProfileKeys.h"
#include "shell/ShowCash.h"
#include "shell/UiShake.h"

using namespace platform;

void PurchaseFeedback::NotEnough(const std::string& balanceKey) {
    // Any key other than TotalCash is treated as diamonds.
    const bool cash = balanceKey == ProfileKeys::TotalCash;
    Toast::Show(cash ? kNotEnoughCash : kNotEnoughDiamonds, 2, ToastPosition::Top);
    // The toast is already requested here, so without an engine just the shake is left out.
    if (!Engine::HasInstance()) return;
    for (ShowCash* shown : Engine::Get().FindObjectsOfType<ShowCash>()) {
        Text* label = cash ? shown->cash_txt.get() : shown->diamond_txt.get();
        if (label) UiShake::On(label->gameObject())->Shake();
    }
}

void PurchaseFeedback::Bought(const std::string& what) {
    Toast::Show(what, 1.5, ToastPosition::Top);
}
