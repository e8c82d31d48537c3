#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// The 3D arrow over the car that points at the current target (the object tagged "Dir").
class ArrowController : public platform::Component {
public:
    static ArrowController* instance;

    float _distance = 0;
    std::int32_t distancetraveled = 0;
    std::int32_t totaldistance = 0;
    bool distancecheck = false;
    platform::Ref<platform::GameObject> arrow;
    bool cantrack = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
