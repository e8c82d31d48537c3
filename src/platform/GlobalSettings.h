#pragma once

namespace platform {

// The engine's process-wide settings (mixer levels, listener pause and volume, quality level, screen, ambient
// light, the toast on screen) back to their start values. A game runs one session per process; test fixtures
// call this so one test's settings never leak into the next.
void ResetGlobalSettings();

}  // namespace platform
