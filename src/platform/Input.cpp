/*
 * Answers queries from one shared state kept in a function-local static. SetKey touches just the
 * raw set; BeginFrame compares raw with the previous held set to find the edges, and GetKey reads
 * held. So a key fed in mid-frame shows after the next BeginFrame, while pointer, axis and tilt
 * values show at once.
 */
#include "platform/Input.h"

#include <algorithm>

namespace platform {
namespace {
struct InputState {
    std::set<KeyCode> raw, held, down, up;
    std::map<std::string, float> axes;
    Vec2 mouse{0, 0};
    Vec3 accel{0, 0, 0};
    bool tiltSensor = false;
    InputDevice device = InputDevice::Pointer;
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    return S().held.count(key) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down.count(key) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up.count(key) > 0;
}
Vec2 Input::mousePosition() {
    return S().mouse;
}
Vec3 Input::acceleration() {
    return S().accel;
}
bool Input::tiltSensorPresent() {
    return S().tiltSensor;
}
InputDevice Input::lastDevice() {
    return S().device;
}
void Input::SetTiltSensorPresent(bool present) {
    S().tiltSensor = present;
}
void Input::SetLastDevice(InputDevice device) {
    S().device = device;
}

float Input::GetAxis(const std::string& name) {
    auto& s = S();
    // A stored axis wins even at 0; the keys count again after ClearAxis or Reset.
    if (auto it = s.axes.find(name); it != s.axes.end()) return it->second;
    float v = 0;
    if (name == "Horizontal") {
        // Opposite keys cancel: right and left together give 1 - 1 = 0.
        if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) v += 1;
        if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) v -= 1;
    } else if (name == "Vertical") {
        if (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) v += 1;
        if (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S)) v -= 1;
    }
    return v;
}

void Input::SetKey(KeyCode key, bool down) {
    if (down)
        S().raw.insert(key);
    else
        S().raw.erase(key);
}
void Input::SetMousePosition(const Vec2& p) {
    S().mouse = p;
}
void Input::SetAxis(const std::string& name, float value) {
    S().axes[name] = std::clamp(value, -1.0f, 1.0f);
}
void Input::SetAxisUnclamped(const std::string& name, float value) {
    S().axes[name] = value;
}
void Input::ClearAxis(const std::string& name) {
    S().axes.erase(name);
}
void Input::SetAcceleration(const Vec3& a) {
    S().accel = a;
}

void Input::BeginFrame() {
    auto& s = S();
    // A key pressed and released between two calls leaves raw unchanged and yields no edge.
    s.down.clear();
    s.up.clear();
    for (KeyCode k : s.raw)
        if (!s.held.count(k)) s.down.insert(k);
    for (KeyCode k : s.held)
        if (!s.raw.count(k)) s.up.insert(k);
    // Comes last, since both loops need held as the previous frame's set.
    s.held = s.raw;
}

void Input::Reset() {
    S() = InputState{};
}

}  // namespace platform
