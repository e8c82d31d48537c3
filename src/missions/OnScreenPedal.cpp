/*
 * Copies the button's held state every frame and releases it on disable, when Update no longer
 * could.
 */
#include "missions/OnScreenPedal.h"

#include "platform/GameObject.h"

using namespace platform;

void OnScreenPedal::Update() {
    auto* b = gameObject()->GetComponent<Button>();
    TouchControls::SetPressed(which, b && b->pressed && b->interactable);
}

void OnScreenPedal::OnDisable() {
    TouchControls::SetPressed(which, false);
}
