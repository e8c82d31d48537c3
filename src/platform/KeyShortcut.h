#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"

namespace platform {

// Presses the button on its object when one of the keys goes down, as a click would: the boost, lights
// and engine-start buttons answer their keys (and the pad buttons mapped onto them) this way. It acts
// while the button is active and interactable, even when the on-screen controls are faded out. A button
// that came up in the frame its key went down (or just before, with no frame of its own yet) waits for
// the next press: one press of Enter on a panel that opens another must not press the new one's too.
class KeyShortcut : public Component {
public:
    std::vector<KeyCode> keys;
    std::function<bool()> allowed;  // empty: always; a panel under a pause screen says no
    void OnEnable() override;
    void Update() override;

private:
    bool ready_ = false;  // the button could be pressed in the last frame's Update
};

}  // namespace platform
