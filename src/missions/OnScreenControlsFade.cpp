/*
 * Sets the group's opacity every frame from the last input device: 0 for keys or pad, otherwise 1.
 */
#include "missions/OnScreenControlsFade.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UI.h"

using namespace platform;

void OnScreenControlsFade::Update() {
    if (auto* group = gameObject()->GetComponent<CanvasGroup>())
        group->alpha = Input::lastDevice() == InputDevice::KeysOrPad ? 0.0f : 1.0f;
}
