#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

// Flies a camera object along a path of points at a steady speed, looking at a point; loops while
// playing. Told to play from the start, it reports whether it is playing.
class CameraPathAnimator : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;  // the camera object moved
    std::vector<platform::Vec3> points;
    platform::Vec3 lookAt{0, 0.6f, 0};
    float speed = 1.5f;  // metres per second
    bool playOnStart = false;
    bool isPlaying = false;

    void OnEnable() override;
    void Update() override;

private:
    float travelled_ = 0;
};
