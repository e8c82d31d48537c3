#pragma once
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
    struct Shown {
        platform::Ref<platform::Text> on;
        int first = 0, second = 0;
        bool Same(platform::Text* label, int a, int b);
    };
    Shown speed_, gate_, boost_;
};
