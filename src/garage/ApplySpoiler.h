#pragma once
#include <cstdint>

#include "platform/Component.h"

// A spoiler button: shows the spoiler on the car on show and makes it the pending spoiler.
class ApplySpoiler : public platform::Component {
public:
    std::int32_t spoiler_index = 0;
    std::int32_t Price = 0;

    void ChangeSpoiler();
    void Start() override;
};
