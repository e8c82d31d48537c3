#pragma once
#include <cstdint>

#include "platform/Component.h"

// A scoop button: shows the scoop on the car on show and makes it the pending scoop.
class ApplySkoopers : public platform::Component {
public:
    std::int32_t skooper_index = 0;
    std::int32_t Price = 0;

    void ChangeSkooper();
    void Start() override;
};
