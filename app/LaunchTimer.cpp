/*
 * Turns wall-clock stamps taken after each frame into two report lines. The first frame and both
 * ends of the splash's wait are latched as they pass, and the first frame that ends in the menu
 * scene does the sums and ends the timing.
 */
#include "LaunchTimer.h"

#include <cstdio>

#include "scenes/GameScenes.h"
#include "shell/Splash.h"

using namespace platform;

bool LaunchTimer::AfterFrame(const Engine& engine) {
    const auto now = Clock::now();
    // Kept before it is overwritten, because the phases line needs the end of the frame before the
    // menu's.
    const auto previous = lastFrame_;
    lastFrame_ = now;
    if (!firstFrame_) {
        firstFrame_ = true;
        firstFrameAt_ = Since(now);
    }
    if (const Splash* splash = engine.FindObjectOfType<Splash>()) {
        if (!waiting_ && !splash->loading) {
            waiting_ = true;
            waitStart_ = now;
        }
        if (waiting_ && !waited_ && splash->loading) {
            waited_ = true;
            waitEnd_ = now;
        }
    }
    if (engine.activeSceneName() != scenes::kMainMenu) return true;
    const double menu = Since(now);
    // A menu drawn at 5.2 s after a 3.0 s wait leaves 2.2 s beside it; an unfinished wait counts
    // as 0.
    const double wait = waited_ ? std::chrono::duration<double>(waitEnd_ - waitStart_).count() : 0.0;
    char line[200];
    std::snprintf(line, sizeof line,
                  "launch: first frame %.3f s, menu drawn %.3f s, %.3f s beside the splash's %.3f s wait",
                  firstFrameAt_, menu, menu - wait, wait);
    report_ = line;
    // The frames between the wait's end and the menu's own frame load the menu; the last one builds and
    // draws it.
    const double toMenu = waited_ ? std::chrono::duration<double>(previous - waitEnd_).count() : 0.0;
    std::snprintf(
        line, sizeof line,
        "launch phases: boot %.3f s, window and first frame %.3f s, after the wait until the menu's "
        "frame %.3f s, the menu's first frame %.3f s",
        bootAt_, firstFrameAt_ - bootAt_, toMenu, std::chrono::duration<double>(now - previous).count());
    phases_ = line;
    return false;
}
