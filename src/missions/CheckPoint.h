#pragma once
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// A one-shot marker: plays its sound and removes itself when the car drives through.
class CheckPoint : public platform::Component {
public:
    platform::Ref<platform::AudioSource> Coins;

    void OnTriggerEnter(platform::Collider& other) override;

private:
    bool taken_ = false;
};
