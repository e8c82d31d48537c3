#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

// On each wheel model: the rim whose scale follows the width level and one tyre object per level.
class TireWidth : public platform::Component {
public:
    platform::Ref<platform::GameObject> Rim;
    std::vector<platform::Ref<platform::GameObject>> Width;
    std::int32_t tireWidth_index = 0;

    // Shows the tyre of the shop's pending width, or of the current car's saved width when there is no
    // shop. A level outside Width is logged and nothing is changed; returns false then.
    bool ShowTireWidth();
};
