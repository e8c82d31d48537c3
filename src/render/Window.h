#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "render/FrameStats.h"

namespace render {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string screenshotPath;
    int frames = -1;
    int benchFrames = 0;
    // The render scale follows the frame times (below the quality level's own scale while frames run
    // over the budget). Off: always the level's scale, so a scripted picture is the same everywhere.
    bool adaptiveScale = true;
    // What the interface hides is not drawn: its own parts under a later opaque panel, and the 3D
    // picture's pixels under opaque panels; its dims are folded into what lies under them. Off, the
    // interface is drawn exactly as painted, to compare pictures.
    bool skipHidden = true;
    // Each pass (the 3D picture, its bloom and stretch, the interface) waits for the renderer to finish
    // it, so a frame's timings give each pass's whole cost rather than where the renderer made it wait.
    bool finishPasses = false;
    // Called after every frame of RunWindowed; returning false ends the loop.
    std::function<bool()> onFrame;
};

// The game's window over an engine: one call draws one frame. RunWindowed loops over it; benchmarks
// and tests drive it frame by frame.
class GameWindow {
public:
    GameWindow(platform::Engine& engine, const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window, the OpenGL context, fonts and input. False on failure. Audio (unless scripted)
    // and the 3D programs follow once the first frame is shown.
    bool Open();
    // Events, one engine step of dt seconds, audio, drawing and presenting. With a path, the frame is
    // also written as PNG (see screenshotFailed). Returns false once the player closed the window, or
    // when the 3D programs did not build (see failed).
    bool Frame(double dt, FrameSample* timing = nullptr, const std::string& screenshotPath = "");
    int width() const;
    int height() const;
    bool screenshotFailed() const;
    bool failed() const;  // the 3D programs did not build: nothing of the world can be drawn
    // Where the interface drew an object in the last frame, in window coordinates (origin top-left, as
    // pointer events give them): tests aim their clicks with it. False when it was not drawn.
    bool DrawnRect(const platform::GameObject* obj, platform::Vec2& topLeft,
                   platform::Vec2& bottomRight) const;
    // Whether the last frame drew the 3D world (not when a full-screen panel covered it), and at what size.
    bool sceneDrawn() const;
    int sceneWidth() const;
    int sceneHeight() const;
    int sceneSamples() const;
    bool sceneBloom() const;  // whether the last 3D picture had the light bloom added
    // What the last frame drew and where its time went.
    const FrameDetail& lastFrameDetail() const;

    // Interface faults of the last frame a player would trip over (see FindLayoutProblems).
    std::vector<std::string> LayoutProblems() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A usable video driver (X11/Wayland, or SDL_VIDEODRIVER set).
bool DisplayAvailable();

// Runs the frame loop over the engine the caller set up (scenes registered, first scene requested)
// until quit, or for `frames` frames; writes the screenshot after the last frame if asked; with
// benchFrames prints p50/p95/p99 frame times split into logic, physics and rendering. Returns exit code.
int RunWindowed(platform::Engine& engine, const WindowOptions& options);

}  // namespace render
