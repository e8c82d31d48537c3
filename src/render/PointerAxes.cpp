#include "render/PointerAxes.h"

#include "platform/Input.h"

using namespace platform;

namespace render {

namespace {
// Pointer axes count a tenth per pixel and per wheel notch, the scale the cameras' speeds are set for.
constexpr float kPerPixel = 0.1f;
constexpr float kPerNotch = 0.1f;
// Spreading two fingers by a tenth of the window is one wheel notch.
constexpr float kNotchesPerSpan = 10.0f;
}  // namespace

void PointerAxes::MouseMotion(float dx, float dy) {
    dx_ += dx;
    dy_ += dy;
}

void PointerAxes::Wheel(float notches) {
    wheel_ += notches;
}

bool PointerAxes::pinching() const {
    int free = 0;
    for (const auto& [id, t] : fingers_) free += t.onControl ? 0 : 1;
    return free >= 2;
}

float PointerAxes::PinchSpan() const {
    const Vec2* ends[2] = {nullptr, nullptr};
    for (const auto& [id, t] : fingers_) {
        if (t.onControl) continue;
        if (!ends[0]) {
            ends[0] = &t.at;
        } else {
            ends[1] = &t.at;
            break;
        }
    }
    return ends[1] ? glm::length(*ends[0] - *ends[1]) : 0.0f;
}

bool PointerAxes::FingerDown(long long id, Vec2 at, bool onControl) {
    fingers_[id] = Touch{at, onControl};
    if (primary_ < 0) primary_ = id;
    span_ = PinchSpan();
    return primary_ == id;
}

bool PointerAxes::FingerMove(long long id, Vec2 at, Vec2 size) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return false;
    const Vec2 delta = at - it->second.at;
    it->second.at = at;
    if (!it->second.onControl && pinching()) {
        const float span = PinchSpan();
        wheel_ += (span - span_) * kNotchesPerSpan;
        span_ = span;
        return false;
    }
    if (id != primary_) return false;
    MouseMotion(delta.x * size.x, delta.y * size.y);
    return true;
}

bool PointerAxes::FingerUp(long long id) {
    fingers_.erase(id);
    span_ = PinchSpan();
    if (id != primary_) return false;
    primary_ = -1;
    return true;
}

void PointerAxes::Apply() {
    // Window y grows downwards; "Mouse Y" grows upwards.
    Input::SetAxisUnclamped("Mouse X", dx_ * kPerPixel);
    Input::SetAxisUnclamped("Mouse Y", -dy_ * kPerPixel);
    Input::SetAxisUnclamped("Mouse ScrollWheel", wheel_ * kPerNotch);
    dx_ = dy_ = wheel_ = 0;
}

void PointerAxes::Reset() {
    dx_ = dy_ = wheel_ = 0;
    fingers_.clear();
    primary_ = -1;
    span_ = 0;
}

}  // namespace render
