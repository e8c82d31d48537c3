#pragma once
#include "platform/Component.h"

// Debris and effects that remove themselves 5 s (game time) after they appear.
class DestroyAfterTime : public platform::Component {
public:
    static constexpr double kSeconds = 5.0;
    void Start() override;
};
