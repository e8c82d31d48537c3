#pragma once
#include "platform/Component.h"

// A key-frame event of the failed-pass animation, passed on to its handler.
class resetAnimation : public platform::Component {
public:
    void ResetAnim();
};
