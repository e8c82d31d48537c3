#pragma once
#include "platform/Component.h"

// Desktop key: F5 switches between full screen at the display's resolution and a 1280 x 720 window.
class FullScreenOption : public platform::Component {
public:
    void Update() override;
};
