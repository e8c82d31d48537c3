#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"

// The animated dots of the loading panel: one more dot every half second, then all hidden and again.
class LoadingImage : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> Dots;

    void Start() override;
    platform::Routine Animate();
};
