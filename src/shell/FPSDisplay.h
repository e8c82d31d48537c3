#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

// Debug read-out of the average frame rate over the whole run (not the current rate).
class FPSDisplay : public platform::Component {
public:
    int avgFrameRate = 0;
    platform::Ref<platform::Text> display_Text;

    void Start() override;
    void Update() override;
};
