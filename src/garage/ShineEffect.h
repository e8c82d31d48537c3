#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// A quick bright sweep over an image: its colour flashes toward white and back.
class ShineEffect : public platform::Component {
public:
    float duration = 0.6f;
    platform::Color shine{1, 1, 0.85f, 1};

    void Play();
    bool isPlaying() const { return running_; }
    void Update() override;

private:
    bool running_ = false;
    float elapsed_ = 0;
    platform::Color base_;
};
