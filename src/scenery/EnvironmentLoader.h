#pragma once
#include <string>

#include "platform/Component.h"

// Creates the scenery stored under a resource path when the scene starts (sky, far hills, props).
class EnvironmentLoader : public platform::Component {
public:
    std::string environmentPath;
    void Start() override;
};
