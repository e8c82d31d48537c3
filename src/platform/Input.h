#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/Math.h"

namespace platform {

enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
};

// What the player last drove or pressed with: on-screen controls stand aside for keys and pads.
enum class InputDevice { Pointer, KeysOrPad };

// Keys, pointer and named axes as the game reads them. The window back end (or a test) feeds raw
// state with the Set* calls; BeginFrame, run by the engine at the start of each frame, turns the
// changes into this frame's down and up edges.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
    static Vec2 mousePosition();
    // Named axes ("Horizontal", "Vertical") in -1..1: a value set directly wins over keys.
    static float GetAxis(const std::string& name);
    // Device tilt for the tilt control scheme (x: left/right), -1..1.
    static Vec3 acceleration();
    // Whether the device has a tilt sensor (the tilt control scheme needs one).
    static bool tiltSensorPresent();
    static InputDevice lastDevice();

    // --- feeding ---
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(const Vec2& p);
    static void SetAxis(const std::string& name, float value);
    // Pointer axes ("Mouse X", "Mouse Y", "Mouse ScrollWheel") are movements, not held values: no clamp.
    static void SetAxisUnclamped(const std::string& name, float value);
    static void ClearAxis(const std::string& name);
    static void SetAcceleration(const Vec3& a);
    static void SetTiltSensorPresent(bool present);
    static void SetLastDevice(InputDevice device);
    static void BeginFrame();
    static void Reset();

    static KeyCode MouseKey(int button) {
        return button == 0 ? KeyCode::Mouse0 : button == 1 ? KeyCode::Mouse1 : KeyCode::Mouse2;
    }
};

}  // namespace platform
