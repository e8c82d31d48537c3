#include "render/DesktopInput.h"

#include <SDL.h>

#include "platform/Input.h"
#include "platform/Log.h"

using namespace platform;

namespace render {

namespace {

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
    bindings_.Load();
    OpenFirstController();
}

void DesktopInput::Close() {
    if (pad_) SDL_GameControllerClose(Pad(pad_));
    pad_ = nullptr;
}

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

PadState DesktopInput::ReadPad() const {
    PadState s;
    if (!pad_) return s;
    SDL_GameController* p = Pad(pad_);
    auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(p, a) / 32767.0f; };
    auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(p, b) != 0; };
    float steer = axis(SDL_CONTROLLER_AXIS_LEFTX);
    s.steer = std::fabs(steer) < 0.15f ? 0.0f : steer;  // stick dead zone
    s.throttle = std::max(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f);
    s.brake = std::max(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f);
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) s.steer = -1;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) s.steer = 1;
    s.handbrake = button(SDL_CONTROLLER_BUTTON_A);
    s.boost = button(SDL_CONTROLLER_BUTTON_X) || button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    s.back = button(SDL_CONTROLLER_BUTTON_B) || button(SDL_CONTROLLER_BUTTON_START) ||
             button(SDL_CONTROLLER_BUTTON_BACK);
    return s;
}

void DesktopInput::Rumble(float strength, int ms) {
    if (!pad_) return;
    Uint16 v = Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    SDL_GameControllerRumble(Pad(pad_), v, v, Uint32(ms));
}

WindowEvents DesktopInput::Poll(Engine& engine, AudioDevice& audio, int drawableHeight) {
    WindowEvents out;
    auto toUi = [&](int x, int y, Uint32 windowId) {
        SDL_Window* w = SDL_GetWindowFromID(windowId);
        int ww = 1, wh = 1, dw = 1, dh = 1;
        if (w) {
            SDL_GetWindowSize(w, &ww, &wh);
            SDL_GL_GetDrawableSize(w, &dw, &dh);
        }
        float sx = ww > 0 ? float(dw) / ww : 1, sy = wh > 0 ? float(dh) / wh : 1;
        return Vec2(x * sx, drawableHeight - y * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.resized = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        audio.SetSuspended(true);
                        drive_.ReleaseAll();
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
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                KeyCode k = Translate(e.key.keysym.sym);
                if (router_.editing() && down) {
                    // Typing owns the keyboard; only editing keys act.
                    if (k == KeyCode::Backspace) router_.Backspace();
                    if (k == KeyCode::LeftArrow) router_.MoveCaret(-1);
                    if (k == KeyCode::RightArrow) router_.MoveCaret(1);
                    if (k == KeyCode::Return || k == KeyCode::Escape) router_.Submit();
                    break;
                }
                if (k != KeyCode::None && !e.key.repeat) drive_.Key(k, down);
                break;
            }
            case SDL_TEXTINPUT:
                router_.TypeText(e.text.text);
                break;
            case SDL_MOUSEMOTION: {
                Vec2 p = toUi(e.motion.x, e.motion.y, e.motion.windowID);
                Input::SetMousePosition(p);
                router_.Move(p);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                Vec2 p = toUi(e.button.x, e.button.y, e.button.windowID);
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                Input::SetMousePosition(p);
                Input::SetKey(Input::MouseKey(b), down);
                if (b == 0) down ? router_.Down(p) : router_.Up(p);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                OpenFirstController();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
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
    if (editing != typing_) {
        editing ? SDL_StartTextInput() : SDL_StopTextInput();
        if (editing) drive_.ReleaseAll();
        typing_ = editing;
    }
    drive_.Pad(ReadPad());
    drive_.Apply();
    return out;
}

}  // namespace render
