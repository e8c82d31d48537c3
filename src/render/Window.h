#pragma once
#include <string>

#include "platform/Engine.h"

namespace render {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string screenshotPath;
    int frames = -1;
    int benchFrames = 0;
};

// A usable video driver (X11/Wayland, or SDL_VIDEODRIVER set).
bool DisplayAvailable();

// Runs the frame loop over the engine the caller set up (scenes registered, first scene requested)
// until quit, or for `frames` frames; writes the screenshot after the last frame if asked; with
// benchFrames prints p50/p95/p99 frame times split into logic, physics and rendering. Returns exit code.
int RunWindowed(platform::Engine& engine, const WindowOptions& options);

}  // namespace render
