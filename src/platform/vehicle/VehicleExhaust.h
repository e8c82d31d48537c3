#pragma once
#include "platform/Component.h"

namespace platform {

// The car's exhaust: holds the garage's flame-preview flag. The latest enabled one is `instance`.
class VehicleExhaust : public Component {
public:
    static VehicleExhaust* instance;
    bool previewFlame = false;
    void OnEnable() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace platform
