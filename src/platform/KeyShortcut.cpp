/*
 * Checks its keys in each Update and invokes the button's onClick at most once, however many of
 * them went down.
 */
#include "platform/KeyShortcut.h"

#include "platform/GameObject.h"
#include "platform/UI.h"

namespace platform {

void KeyShortcut::OnEnable() {
    ready_ = false;
}

void KeyShortcut::Update() {
    auto* button = gameObject()->GetComponent<Button>();
    const bool ready = button && button->interactable && button->isActiveAndEnabled();
    const bool wasReady = ready_;
    // Stored before the early return, so an unready frame counts too.
    ready_ = ready;
    if (!ready || !wasReady || (allowed && !allowed())) return;
    for (KeyCode k : keys)
        if (Input::GetKeyDown(k)) {
            button->onClick.Invoke();
            return;
        }
}

}  // namespace platform
