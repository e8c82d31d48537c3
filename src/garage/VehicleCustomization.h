#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

// The spoiler and scoop objects mounted on a car, by part number; at most one of each is meant to show.
class VehicleCustomization : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> Spoilers;
    std::vector<platform::Ref<platform::GameObject>> Skoopers;
};
