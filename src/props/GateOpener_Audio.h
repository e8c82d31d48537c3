#pragma once
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// A gate's opening sound, heard only while the car is inside the gate's volume.
class GateOpener_Audio : public platform::Component {
public:
    platform::Ref<platform::AudioSource> aud;
    bool CanPlayAudio = false;

    // Called by the gate's opening animation.
    void PlayGateClip();
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
