#pragma once
#include <optional>
#include <string>

#include "platform/Component.h"

namespace platform {

enum class ToastPosition { Top, Bottom };

// What the screen shows of the toast right now (the window back end draws it from this).
struct ToastView {
    std::string text;
    ToastPosition position = ToastPosition::Top;
    double secondsLeft = 0;
    double seconds = 0;  // how long it is shown in all
};

// A short message at the top or bottom of the screen. It counts real time, so it still runs out while
// the game is paused, and it lives on an object kept across scene loads. A newer toast replaces the one
// on screen.
class Toast : public Component {
  public:
    static constexpr double kMinSeconds = 1.0;
    static constexpr double kMaxSeconds = 3.0;

    // Shows text for seconds (clamped to 1..3).
    static void Show(const std::string& text, double seconds, ToastPosition position = ToastPosition::Top);
    // The toast on screen, or nothing once it has run out.
    static std::optional<ToastView> Current();
    static void Hide();

  private:
    static Toast* Holder(bool create);
    std::string text_;
    ToastPosition position_ = ToastPosition::Top;
    double seconds_ = 0;
    double shownAt_ = 0;  // real time
    bool showing_ = false;
};

}  // namespace platform
