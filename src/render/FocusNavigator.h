#pragma once
#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"
#include "render/UiPainter.h"

namespace render {

// Keyboard and gamepad reach the buttons: the arrows and the d-pad move a visible focus between the
// buttons of the top-most panel (those that nothing drawn later covers), Enter and pad A press it, and
// the back key presses the top-most back button on screen.
class FocusNavigator {
public:
    explicit FocusNavigator(const UiPainter& painter) : painter_(painter) {}

    // direction in window pixels' orientation (y up); a first move only shows the focus.
    void Move(platform::Vec2 direction);
    // Presses the focused button; with none, shows the focus first. Returns whether a click fired.
    bool Press();
    // Presses the top-most back button on screen; false when there is none.
    bool Cancel();
    // A pointer press hands the buttons back to the mouse: the focus ring goes until the next key.
    void Hide() { shown_ = false; }
    // Outlines the focused button, when it is still on screen.
    void Draw(UiDrawList& list) const;
    platform::Button* focused() const;

private:
    struct Target {
        platform::Button* button;
        Rect rect;
    };
    std::vector<Target> OnScreen(bool navigableOnly) const;
    bool Covered(const Target& t) const;
    bool FocusIsValid(const std::vector<Target>& targets, Rect* rect = nullptr) const;
    void FocusFirst(const std::vector<Target>& targets);

    const UiPainter& painter_;
    platform::Ref<platform::Button> focus_;
    bool shown_ = false;
};

}  // namespace render
