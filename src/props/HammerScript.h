#pragma once
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

// A pendulum hammer swinging about the world forward axis, with a sound at two chosen angles.
class HammerScript : public platform::Component {
public:
    float timer = 0;      // phase, radians of the swing
    float rotation = 45;  // amplitude, degrees
    platform::Ref<platform::AudioSource> aud;
    platform::Quat angleForAudio_0{1, 0, 0, 0};
    platform::Quat angleForAudio_1{1, 0, 0, 0};

    // The hammer's rotation at a phase.
    platform::Quat SwingAt(float phase) const;
    // Equal within the engine's quaternion tolerance.
    static bool SameRotation(const platform::Quat& a, const platform::Quat& b);

    void Start() override;

private:
    platform::Routine Swing();
};
