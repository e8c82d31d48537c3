#pragma once
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// Knocked street furniture: a sound when the car hits it, and the object switched off 7 s later.
class CollisionSoundPlay : public platform::Component {
public:
    static constexpr double kOffSeconds = 7.0;
    platform::Ref<platform::AudioSource> sound;

    void OnCollisionEnter(platform::Collision& collision) override;
};
