#pragma once
#include <map>

#include "platform/Math.h"

namespace render {

// Turns mouse motion, the wheel and touch into the pointer axes the game reads ("Mouse X", "Mouse Y",
// "Mouse ScrollWheel"). One finger drags like the mouse; two fingers pinch to zoom and do not drag. A
// finger that lands on a control (a pedal, the steering wheel) holds it and is no part of a pinch.
class PointerAxes {
public:
    // Window pixels, y down.
    void MouseMotion(float dx, float dy);
    void Wheel(float notches);
    // Touch positions are fractions of the window (0..1, y down); size is the window in pixels. Each
    // returns whether the finger is the one that acts as the pointer.
    bool FingerDown(long long id, platform::Vec2 at, bool onControl = false);
    bool FingerMove(long long id, platform::Vec2 at, platform::Vec2 size);
    bool FingerUp(long long id);
    bool pinching() const;
    // Writes this frame's axes into platform::Input and starts the next frame's sums.
    void Apply();
    void Reset();

private:
    float PinchSpan() const;

    float dx_ = 0, dy_ = 0, wheel_ = 0;
    struct Touch {
        platform::Vec2 at;
        bool onControl = false;
    };
    std::map<long long, Touch> fingers_;
    long long primary_ = -1;
    float span_ = 0;
};

}  // namespace render
