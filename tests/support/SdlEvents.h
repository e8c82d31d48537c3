#pragma once
#include <SDL.h>

#include "platform/Math.h"

// Events for the game window as SDL delivers them: a test pushes them and the window's next frame reads
// them through its input layer. Positions are window pixels from the top-left.
namespace sdl_events {

inline Uint32 WindowId() {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    return w ? SDL_GetWindowID(w) : 0;
}

inline void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

inline void MouseMove(platform::Vec2 to, platform::Vec2 by, bool leftHeld) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = int(to.x);
    e.motion.y = int(to.y);
    e.motion.xrel = int(by.x);
    e.motion.yrel = int(by.y);
    SDL_PushEvent(&e);
}

inline void MouseButton(platform::Vec2 at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(at.x);
    e.button.y = int(at.y);
    SDL_PushEvent(&e);
}

inline void Wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = WindowId();
    e.wheel.y = int(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

inline void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

// fraction: position as a fraction of the window (0..1 from the top-left).
inline void Finger(Uint32 type, SDL_FingerID id, platform::Vec2 fraction, platform::Vec2 delta = {}) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = fraction.x;
    e.tfinger.y = fraction.y;
    e.tfinger.dx = delta.x;
    e.tfinger.dy = delta.y;
    e.tfinger.pressure = 1;
    e.tfinger.windowID = WindowId();
    SDL_PushEvent(&e);
}

}  // namespace sdl_events
