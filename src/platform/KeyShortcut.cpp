#include "platform/KeyShortcut.h"

#include "platform/GameObject.h"
#include "platform/UI.h"

namespace platform {

void KeyShortcut::Update() {
    auto* button = gameObject()->GetComponent<Button>();
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return;
    for (KeyCode k : keys)
        if (Input::GetKeyDown(k)) {
            button->onClick.Invoke();
            return;
        }
}

}  // namespace platform
