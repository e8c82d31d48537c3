#pragma once
#include "platform/Component.h"

// The black fade between garage screens: it hides itself when its animation ends.
class Anim_Blackout : public platform::Component {
public:
    void DisableObject();
};
