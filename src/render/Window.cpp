#include "render/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quality.h"
#include "render/AdPainter.h"
#include "render/AudioDevice.h"
#include "render/DesktopInput.h"
#include "render/FrameStats.h"
#include "render/Gl.h"
#include "render/ImageCheck.h"
#include "render/ImpactRumble.h"
#include "render/SceneRenderer.h"
#include "render/ToastPainter.h"
#include "render/UiPainter.h"
#include "render/UiRenderer.h"

using namespace platform;
using namespace render::gl;
using Clock = std::chrono::steady_clock;

namespace render {

namespace {

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Wraps the physics back end's step to time it, without the back end knowing.
struct PhysicsTimer {
    std::function<void(double)> inner;
    double* spentMs;
    void operator()(double dt) const {
        auto t0 = Clock::now();
        if (inner) inner(dt);
        *spentMs += Ms(t0, Clock::now());
    }
};

RenderSettings SettingsFromQuality() {
    const QualityLevel& q = QualitySettings::current();
    RenderSettings s;
    s.shadows = q.shadows && q.shadowDistance > 0;
    s.shadowDistance = std::max(q.shadowDistance, 10.0f);
    s.shadowResolution = q.shadowDistance > 60 ? 2048 : 1024;
    return s;
}

bool ReadFrame(int width, int height, RgbaImage& out) {
    out.width = width;
    out.height = height;
    out.pixels.assign(size_t(width) * height * 4, 0);
    std::vector<uint8_t> raw(out.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom to top; PNG rows top to bottom. The window has no use for alpha.
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = &raw[size_t(height - 1 - y) * width * 4];
        std::copy(src, src + size_t(width) * 4, &out.pixels[size_t(y) * width * 4]);
    }
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

class WindowApp {
public:
    WindowApp(Engine& engine, const WindowOptions& o) : engine_(engine), opt_(o), input_(painter_) {}
    ~WindowApp();
    bool Init();
    int Run();

private:
    void ApplyScreen();
    void Render();
    void Rumble(double dt);

    Engine& engine_;
    WindowOptions opt_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    Font regular_, bold_;
    UiPainter painter_{&regular_, &bold_};
    DesktopInput input_;
    SceneRenderer scene_;
    UiRenderer ui_;
    AudioDevice audio_;
    ImpactRumble rumble_;
    AdLayout ads_;
    unsigned screenVersion_ = 0;
    int width_ = 0, height_ = 0;
};

WindowApp::~WindowApp() {
    audio_.Close();
    input_.Close();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool WindowApp::Init() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(Str("Cannot start the window: ", SDL_GetError()));
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (opt_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Drive", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt_.width,
                               opt_.height, flags);
    if (!window_) {
        Log::Error(Str("Cannot open a window: ", SDL_GetError()));
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        Log::Error(Str("No OpenGL 3.3 context: ", SDL_GetError()));
        return false;
    }
    if (const char* missing = gl::Load(&SDL_GL_GetProcAddress)) {
        Log::Error(Str("OpenGL entry point missing: ", missing));
        return false;
    }
    Log::Info(Str("Renderer: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", OpenGL ",
                  reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    // Scripted and benchmark runs measure the work, not the wait for the display.
    bool scripted = opt_.frames > 0 || opt_.benchFrames > 0;
    if (scripted || SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);

    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) Screen::SetDisplayResolution({mode.w, mode.h});
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Screen::SetResolution(width_, height_, opt_.fullscreen);
    screenVersion_ = Screen::version();

    std::string regular = Font::FindSystemFont(false), bold = Font::FindSystemFont(true);
    if (!regular_.Load(regular))
        Log::Error(Str("No font found (tried \"", regular, "\"): texts are not drawn"));
    bold_.Load(bold);
    if (!scene_.Init() || !ui_.Init()) return false;
    input_.Open();
    input_.router().SetAds(&ads_);
    if (!scripted || std::getenv("GAME_AUDIO")) audio_.Open();
    return true;
}

void WindowApp::ApplyScreen() {
    if (Screen::version() == screenVersion_) return;
    if (Screen::fullScreen()) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, Screen::width(), Screen::height());
    }
    if (Screen::sleepTimeout() == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    screenVersion_ = Screen::version();
}

void WindowApp::Render() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    scene_.Render(width_, height_, SettingsFromQuality());
    painter_.Paint(width_, height_, engine_.realtimeSinceStartup());
    ads_ = PaintAds(painter_.drawList(), regular_, ads::HouseAds::State(), width_, height_);
    PaintToast(painter_.drawList(), regular_, width_, height_);
    ui_.Render(painter_.drawList(), width_, height_, scene_.cache());
}

void WindowApp::Rumble(double dt) {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) {
        rumble_.Reset();
        return;
    }
    if (float s = rumble_.Update(player->transform().position(), dt); s > 0) input_.Rumble(s, 250);
}

int WindowApp::Run() {
    FrameStats stats;
    double physicsMs = 0;
    const int targetFrames = opt_.benchFrames > 0 ? opt_.benchFrames + 30 : opt_.frames;
    const bool fixedStep = opt_.frames > 0 || opt_.benchFrames > 0;
    auto last = Clock::now();
    for (int frame = 0; targetFrames < 0 || frame < targetFrames; ++frame) {
        auto frameStart = Clock::now();
        double realDt = std::min(Ms(last, frameStart) / 1000.0, 0.25);
        last = frameStart;
        int fps = std::max(engine_.targetFrameRate(), 1);
        double dt = fixedStep ? 1.0 / fps : realDt;

        WindowEvents ev = input_.Poll(engine_, audio_, height_);
        if (ev.quit) break;
        if (ev.resized) {
            SDL_GL_GetDrawableSize(window_, &width_, &height_);
            Screen::SetResolution(width_, height_, Screen::fullScreen());
            screenVersion_ = Screen::version();
        }

        if (engine_.physicsStep && !engine_.physicsStep.target<PhysicsTimer>())
            engine_.physicsStep = PhysicsTimer{engine_.physicsStep, &physicsMs};
        physicsMs = 0;
        auto t0 = Clock::now();
        engine_.Step(dt);
        auto t1 = Clock::now();
        audio_.Update();
        Rumble(dt);
        ApplyScreen();

        Render();
        bool lastFrame = targetFrames > 0 && frame == targetFrames - 1;
        if (lastFrame && !opt_.screenshotPath.empty()) {
            RgbaImage img;
            ReadFrame(width_, height_, img);
            if (!WritePng(opt_.screenshotPath, img)) {
                Log::Error(Str("Could not write the screenshot \"", opt_.screenshotPath, "\""));
                return 1;
            }
            Log::Info(Str("Screenshot written to ", opt_.screenshotPath, " (", width_, "x", height_, ")"));
        }
        if (fixedStep) glFinish();  // count the GPU's work in this frame, not the next
        SDL_GL_SwapWindow(window_);
        auto t2 = Clock::now();
        if (opt_.benchFrames > 0 && frame >= 30) {  // the first frames build caches and scenes
            double stepMs = Ms(t0, t1);
            stats.Add({std::max(stepMs - physicsMs, 0.0), physicsMs, Ms(t1, t2)});
        }
        if (engine_.quitRequested()) break;
        // Without vsync, hold the target rate instead of spinning.
        if (!fixedStep && SDL_GL_GetSwapInterval() == 0) {
            auto due = frameStart + std::chrono::duration<double>(1.0 / fps);
            std::this_thread::sleep_until(due);
        }
    }
    if (opt_.benchFrames > 0) std::fputs(stats.Report().c_str(), stdout);
    return 0;
}

}  // namespace

bool DisplayAvailable() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* s = std::getenv(v); s && *s) return true;
    return false;
}

int RunWindowed(Engine& engine, const WindowOptions& options) {
    WindowApp app(engine, options);
    if (!app.Init()) return 1;
    return app.Run();
}

}  // namespace render
