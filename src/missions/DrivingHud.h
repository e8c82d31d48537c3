#pragma once
#include "missions/ShownNumbers.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"

// The driving read-outs of the stunt and mega-ramp screens: speed, gates passed and the boost.
class DrivingHud : public platform::Component {
public:
    platform::Ref<platform::Text> speedTxt;  // "87 km/h"
    platform::Ref<platform::Text> gateTxt;   // "Gate 2 / 5"
    platform::Ref<platform::Text> boostTxt;  // "BOOST" while the speed lines show, "BOOST READY" otherwise
    platform::Ref<platform::GameObject> speedLines;

    void Update() override;

private:
    ShownNumbers speed_, gate_, boost_;  // the texts are made only when what they show changes
};
