#pragma once
#include "platform/Engine.h"
#include "render/AudioDevice.h"
#include "render/DriveInput.h"
#include "render/FocusNavigator.h"
#include "render/KeyBindings.h"
#include "render/PointerAxes.h"
#include "render/PointerRouter.h"

namespace render {

struct WindowEvents {
    bool quit = false;
    bool resized = false;
};

// The desktop's input: keyboard through the key bindings, mouse and touch through the UI pointer
// router, typing into input fields, the first game controller (sticks, triggers, buttons, rumble),
// and window focus (audio stops and held keys are let go while the game is in the background).
class DesktopInput {
public:
    explicit DesktopInput(const UiPainter& painter) : router_(painter), focus_(painter), drive_(bindings_) {}
    void Open();
    void Close();
    // Handles every pending event and feeds this frame's input; drawableHeight turns window
    // coordinates (y down) into the UI's pixels (y up).
    WindowEvents Poll(platform::Engine& engine, AudioDevice& audio, int drawableHeight);
    void Rumble(float strength, int ms);
    KeyBindings& bindings() { return bindings_; }
    PointerRouter& router() { return router_; }
    FocusNavigator& focus() { return focus_; }

private:
    void OpenFirstController();
    PadState ReadPad() const;
    void KeyEvent(platform::KeyCode k, bool down, bool repeat);
    void Navigate(platform::KeyCode k, bool back, bool confirm);
    void PadButton(int button);
    void Finger(const void* event, int drawableHeight);
    // Focus, size and minimise changes of the window (an SDL_WindowEvent).
    void WindowChange(const void* event, platform::Engine& engine, AudioDevice& audio, WindowEvents& out);
    // Mouse motion, buttons and wheel; touch's emulated mouse events are skipped (fingers are read as
    // themselves).
    void Mouse(const void* event, int drawableHeight);
    void PointerButton(const platform::Vec2& p, int button, bool down);

    KeyBindings bindings_;
    PointerRouter router_;
    FocusNavigator focus_;
    PointerAxes axes_;
    DriveInput drive_;
    void* pad_ = nullptr;  // SDL_GameController
    bool typing_ = false;
};

}  // namespace render
