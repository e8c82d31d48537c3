#pragma once

// Told by a billboard on the same object when every slat has finished its turn.
class AnimationEndedReceiver {
public:
    virtual ~AnimationEndedReceiver() = default;
    virtual void AnimationEnded() = 0;
};
