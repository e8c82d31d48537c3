#pragma once
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"

// A sound heard only while the player's car is inside the zone: from the start on the way in, stopped
// on the way out.
class PlayAudio : public platform::Component {
public:
    platform::Ref<platform::AudioSource> aud;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
