#pragma once
#include <map>

#include "platform/Math.h"

namespace render {

// Turns mouse motion, the wheel and touch into the pointer axes the game reads ("Mouse X", "Mouse Y",
// "Mouse ScrollWheel"). One finger drags like the mouse; two fingers pinch to zoom and do not drag.
class PointerAxes {
public:
    // Window pixels, y down.
    void MouseMotion(float dx, float dy);
    void Wheel(float notches);
    // Touch positions are fractions of the window (0..1, y down); size is the window in pixels. Each
    // returns whether the finger is the one that acts as the pointer.
    bool FingerDown(long long id, platform::Vec2 at);
    bool FingerMove(long long id, platform::Vec2 at, platform::Vec2 size);
    bool FingerUp(long long id);
    bool pinching() const { return fingers_.size() >= 2; }
    // Writes this frame's axes into platform::Input and starts the next frame's sums.
    void Apply();
    void Reset();

private:
    float PinchSpan() const;

    float dx_ = 0, dy_ = 0, wheel_ = 0;
    std::map<long long, platform::Vec2> fingers_;
    long long primary_ = -1;
    float span_ = 0;
};

}  // namespace render
