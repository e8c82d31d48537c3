/*
 * Turns SDL events into engine input, interface actions and driving controls. Poll drains the
 * queue once a frame and sends each event to a handler: keys and pad buttons drive the focus,
 * mouse and fingers go to the pointer router, and keys also feed the drive. Held pad controls are
 * instead read as a state after the queue is empty, and only then are the drive and axes applied.
 * Interface positions have their origin at the bottom left, so SDL's downward y is flipped on the
 * way in.
 */
#include "render/DesktopInput.h"

#include <SDL.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "sdk/ads/HouseAds.h"

using namespace platform;

namespace render {

namespace {

// Letters, digits and function keys are consecutive in SDL, so an offset is enough: SDLK_c is 2
// past SDLK_a and gives A + 2. This relies on KeyCode keeping the same runs. Keys not listed
// become None, which KeyEvent drops.
KeyCode Translate(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

SDL_GameController* Pad(void* p) {
    return static_cast<SDL_GameController*>(p);
}

}  // namespace

void DesktopInput::Open() {
    // Touch is read from the finger events; copies as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    bindings_.Load();
    OpenFirstController();
    // Stays false when the sensor subsystem cannot start; otherwise one accelerometer among the
    // sensors is enough.
    bool tilt = false;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
        for (int i = 0; i < SDL_NumSensors(); ++i)
            tilt = tilt || SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL;
    Input::SetTiltSensorPresent(tilt);
}

void DesktopInput::Close() {
    if (pad_) SDL_GameControllerClose(Pad(pad_));
    // Cleared so that OpenFirstController, which returns early while a pad is held, can open
    // another.
    pad_ = nullptr;
}

// Tries each game controller in turn until one opens, so a pad that fails does not hide a working
// one behind it.
void DesktopInput::OpenFirstController() {
    if (pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
            pad_ = SDL_GameControllerOpen(i);
            if (pad_) {
                Log::Info(Str("Gamepad: ", SDL_GameControllerName(Pad(pad_))));
                return;
            }
        }
}

// Returns a default state without a pad. Axes are divided by 32767, so the far negative end,
// -32768, lands a hair below -1.
PadState DesktopInput::ReadPad() const {
    PadState s;
    if (!pad_) return s;
    SDL_GameController* p = Pad(pad_);
    auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(p, a) / 32767.0f; };
    auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(p, b) != 0; };
    float steer = axis(SDL_CONTROLLER_AXIS_LEFTX);
    // The dead zone cuts without rescaling: 0.14 becomes 0, but 0.16 stays 0.16.
    s.steer = std::fabs(steer) < 0.15f ? 0.0f : steer;  // stick dead zone
    s.throttle = std::max(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f);
    s.brake = std::max(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f);
    // The D-pad overrides the stick with full lock; with both sides pressed, right wins because it
    // is tested last.
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) s.steer = -1;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) s.steer = 1;
    s.handbrake = button(SDL_CONTROLLER_BUTTON_A);
    s.boost = button(SDL_CONTROLLER_BUTTON_X) || button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    s.lights = button(SDL_CONTROLLER_BUTTON_Y);
    s.back = button(SDL_CONTROLLER_BUTTON_B) || button(SDL_CONTROLLER_BUTTON_START) ||
             button(SDL_CONTROLLER_BUTTON_BACK);
    return s;
}

void DesktopInput::Rumble(float strength, int ms) {
    if (!pad_) return;
    // Clamped before the cast, since a value out of range would not fit in 16 bits. Strength 0.5
    // gives 32767, sent to both motors.
    Uint16 v = Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    SDL_GameControllerRumble(Pad(pad_), v, v, Uint32(ms));
}

// A key goes to the text field while one is edited. Otherwise a press first acts on the interface
// or the advert, and then both presses and releases go on to the drive.
void DesktopInput::KeyEvent(KeyCode k, bool down, bool repeat) {
    if (router_.editing()) {
        // Typing owns the keyboard; only editing keys act.
        if (!down) return;
        if (k == KeyCode::Backspace) router_.Backspace();
        if (k == KeyCode::LeftArrow) router_.MoveCaret(-1);
        if (k == KeyCode::RightArrow) router_.MoveCaret(1);
        if (k == KeyCode::Return || k == KeyCode::Escape) router_.Submit();
        return;
    }
    if (k == KeyCode::None) return;
    if (down) {
        Input::SetLastDevice(InputDevice::KeysOrPad);
        // Filled in by ActionFor only when the key is bound, so it is read only behind the bound
        // check.
        DriveAction action;
        const bool bound = bindings_.ActionFor(k, action);
        const bool back = bound && action == DriveAction::Back;
        if (router_.adCovers()) {
            // The back key closes a full-screen advert (once its close button shows); nothing under it
            // takes keys.
            if (back && !repeat) sdk::ads::HouseAds::CloseFullScreen();
        } else {
            // Back and confirm ignore auto-repeat, so holding the key acts once; the arrows do
            // repeat and keep the focus moving.
            Navigate(k, back && !repeat, bound && action == DriveAction::Confirm && !repeat);
        }
    }
    // Outside the press branch so that releases get through as well.
    if (!repeat) drive_.Key(k, down);
}

void DesktopInput::Navigate(KeyCode k, bool back, bool confirm) {
    if (back) focus_.Cancel();
    if (k == KeyCode::UpArrow) focus_.Move({0, 1});
    if (k == KeyCode::DownArrow) focus_.Move({0, -1});
    if (k == KeyCode::LeftArrow) focus_.Move({-1, 0});
    if (k == KeyCode::RightArrow) focus_.Move({1, 0});
    if (confirm) focus_.Press();
}

// Handles the pad in menus only, one action per press. Driving with the same buttons goes through
// ReadPad.
void DesktopInput::PadButton(int button) {
    Input::SetLastDevice(InputDevice::KeysOrPad);
    if (router_.adCovers()) {
        // With an advert up, B may ask it to close and the other buttons do nothing.
        if (button == SDL_CONTROLLER_BUTTON_B) sdk::ads::HouseAds::CloseFullScreen();
        return;
    }
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            focus_.Move({0, 1});
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            focus_.Move({0, -1});
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            focus_.Move({-1, 0});
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            focus_.Move({1, 0});
            break;
        case SDL_CONTROLLER_BUTTON_A:
            focus_.Press();
            break;
        case SDL_CONTROLLER_BUTTON_B:
            focus_.Cancel();
            break;
        default:
            break;
    }
}

// Shared by the mouse and the first finger, which arrives as button 0. The position is stored
// before the button so that the press is seen at the right place. Other buttons are recorded as
// keys but do not reach the interface.
void DesktopInput::PointerButton(const Vec2& p, int button, bool down) {
    Input::SetMousePosition(p);
    Input::SetKey(Input::MouseKey(button), down);
    if (button != 0) return;
    if (down) {
        Input::SetLastDevice(InputDevice::Pointer);
        focus_.Hide();
        router_.Down(p);
    } else {
        router_.Up(p);
    }
}

void DesktopInput::Finger(const void* event, int drawableHeight) {
    const auto& f = static_cast<const SDL_Event*>(event)->tfinger;
    SDL_Window* w = SDL_GetWindowFromID(f.windowID);
    // An event may name no window, so the one with the current GL context stands in.
    if (!w) w = SDL_GL_GetCurrentWindow();
    int dw = 1, dh = 1;
    if (w) SDL_GL_GetDrawableSize(w, &dw, &dh);
    // SDL gives finger positions as 0..1 from the top left. The axes get them as they are, the
    // router gets pixels: (0.25, 0.25) on a 1280 x 720 drawable becomes (320, 540).
    const Vec2 at(f.x, f.y), p(f.x * dw, drawableHeight - f.y * dh);
    const long long id = static_cast<long long>(f.fingerId);
    // The first finger is the pointer; each further one holds a control of its own.
    if (f.type == SDL_FINGERDOWN) {
        // The axes decide which finger is the pointer, told whether it landed on a button. The
        // matching FingerUp and FingerMove answers must agree, so that a finger ends on the path
        // it began on.
        if (axes_.FingerDown(id, at, router_.OverButton(p))) {
            PointerButton(p, 0, true);
        } else {
            Input::SetLastDevice(InputDevice::Pointer);
            router_.FingerDown(id, p);
        }
    } else if (f.type == SDL_FINGERUP) {
        if (axes_.FingerUp(id))
            PointerButton(p, 0, false);
        else
            router_.FingerUp(id, p);
    } else if (axes_.FingerMove(id, at, Vec2(dw, dh))) {
        Input::SetMousePosition(p);
        router_.Move(p);
    } else {
        router_.FingerMove(id, p);
    }
}

namespace {
// A window position in the interface's pixels (origin bottom left), for high-DPI drawables too.
Vec2 ToUi(int x, int y, Uint32 windowId, int drawableHeight) {
    // Mouse events count window units, which on high-DPI screens are larger than pixels. With an
    // 800 x 600 window over a 1600 x 1200 drawable, (100, 50) becomes (200, 1100). An unknown
    // window leaves the scale at 1.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (w) {
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
    }
    float sx = ww > 0 ? float(dw) / ww : 1, sy = wh > 0 ? float(dh) / wh : 1;
    return Vec2(x * sx, drawableHeight - y * sy);
}
}  // namespace

void DesktopInput::WindowChange(const void* event, Engine& engine, AudioDevice& audio, WindowEvents& out) {
    switch (static_cast<const SDL_Event*>(event)->window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Drive, axes and router let go of what is held before the engine hears of the lost
            // focus, so a hold does not carry on in the background.
            audio.SetSuspended(true);
            drive_.ReleaseAll();
            axes_.Reset();
            router_.ReleaseAll();
            engine.SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            audio.SetSuspended(false);
            engine.SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            engine.SendApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            engine.SendApplicationPause(false);
            break;
        default:
            break;
    }
}

void DesktopInput::Mouse(const void* event, int drawableHeight) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    if (e.type == SDL_MOUSEMOTION) {
        // Mouse events that SDL makes from touches are dropped here and below, because Finger has
        // already handled the touch.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        Vec2 p = ToUi(e.motion.x, e.motion.y, e.motion.windowID, drawableHeight);
        Input::SetMousePosition(p);
        router_.Move(p);
        // The axes take the relative motion in window units, not the scaled position.
        axes_.MouseMotion(float(e.motion.xrel), float(e.motion.yrel));
    } else if (e.type == SDL_MOUSEWHEEL) {
        // SDL reverses the sign for flipped (natural) scrolling; negating it again gives one
        // direction on every system.
        axes_.Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
    } else {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        // Left is 0, right is 1, and the middle and any extra buttons share 2.
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        PointerButton(ToUi(e.button.x, e.button.y, e.button.windowID, drawableHeight), b,
                      e.type == SDL_MOUSEBUTTONDOWN);
    }
}

// The height must be that of the current drawable, as it is used to flip y. A quit request only
// sets the flag; the rest of the queue is still handled.
WindowEvents DesktopInput::Poll(Engine& engine, AudioDevice& audio, int drawableHeight) {
    WindowEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                WindowChange(&e, engine, audio, out);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                KeyEvent(Translate(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0);
                break;
            case SDL_TEXTINPUT:
                router_.TypeText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
                Mouse(&e, drawableHeight);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                Finger(&e, drawableHeight);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                PadButton(e.cbutton.button);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                OpenFirstController();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // The event may concern some other pad, so ours is closed only when it is really
                // detached; then any remaining one is tried.
                if (pad_ && !SDL_GameControllerGetAttached(Pad(pad_))) {
                    Close();
                    OpenFirstController();
                }
                break;
            default:
                break;
        }
    }
    bool editing = router_.editing();
    // Compared with last frame's state so that SDL's text input is switched only when editing
    // begins or ends.
    if (editing != typing_) {
        editing ? SDL_StartTextInput() : SDL_StopTextInput();
        // KeyEvent passes no releases to the drive during editing, so a key held at this moment
        // would otherwise stay down.
        if (editing) drive_.ReleaseAll();
        typing_ = editing;
    }
    PadState pad = ReadPad();
    // The 0.1 threshold keeps a trigger that rests slightly off zero from claiming the device
    // every frame; the stick already has its dead zone.
    if (pad.steer != 0 || pad.throttle > 0.1f || pad.brake > 0.1f)
        Input::SetLastDevice(InputDevice::KeysOrPad);
    drive_.Pad(pad);
    // Applied after the events and the pad state, so this frame's input takes effect in this
    // frame.
    drive_.Apply();
    axes_.Apply();
    return out;
}

}  // namespace render
