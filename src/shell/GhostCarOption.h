#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

// The settings row that switches the ghost car of the courses on and off ("On" / "Off").
class GhostCarOption : public platform::Component {
public:
    platform::Ref<platform::Text> label;

    static bool GhostsOn();
    void Toggle();
    void Start() override;

private:
    void Show();
};
