#pragma once
#include "platform/Component.h"

// On the camera flash: its animation calls DisableFlash at its end, which hides the flash again.
class flashScript : public platform::Component {
public:
    void DisableFlash();
};
