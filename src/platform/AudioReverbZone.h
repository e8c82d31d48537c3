#pragma once
#include "platform/Component.h"

namespace platform {

// A room the listener is in (a tunnel, a covered stretch): while one is active every sound but the music
// is also sent, at reverbLevel, into the device mixer's reverb, whose tail dies away over decayTime.
class AudioReverbZone : public Component {
public:
    float reverbLevel = 0.5f;  // share of each sound sent to the reverb, 0..1
    float decayTime = 1.5f;    // seconds for the tail to fall by 60 dB

    // The strongest active zone's send and decay; 0 send when none is active.
    static float CurrentSend();
    static float CurrentDecay();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace platform
