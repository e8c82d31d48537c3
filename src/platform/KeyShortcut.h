#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"

namespace platform {

// Presses the button on its object when one of the keys goes down, as a click would: the boost, lights
// and engine-start buttons answer their keys (and the pad buttons mapped onto them) this way. It acts
// while the button is active and interactable, even when the on-screen controls are faded out.
class KeyShortcut : public Component {
public:
    std::vector<KeyCode> keys;
    void Update() override;
};

}  // namespace platform
