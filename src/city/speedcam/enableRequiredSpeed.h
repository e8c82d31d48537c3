#pragma once
#include "platform/Component.h"

// A key-frame event of the failed-pass animation, passed on to its handler.
class enableRequiredSpeed : public platform::Component {
public:
    void EnableRequiredSpeed();
};
