#pragma once
#include "platform/Component.h"

// Quits when the back key (Escape) is released.
class ExitScript : public platform::Component {
public:
    void Update() override;
};
