#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/vehicle/ControlScheme.h"

// Shows the steering of the control scheme chosen in the settings: the arrow buttons, the on-screen
// wheel, or neither when tilting steers. Follows a change of scheme while the controls are up.
class ControlSchemeLayout : public platform::Component {
public:
    platform::Ref<platform::GameObject> arrows;
    platform::Ref<platform::GameObject> wheel;

    void OnEnable() override;
    void Update() override;

private:
    void Show();
    int shown_ = -1;  // the mode value shown; none before the first frame the fields are set
};
