#include "render/Window.h"
#include "render/LayoutCheck.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/FramePacer.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Quality.h"
#include "render/AdPainter.h"
#include "render/AudioDevice.h"
#include "render/DesktopInput.h"
#include "render/FrameStats.h"
#include "render/Gl.h"
#include "render/ImageCheck.h"
#include "render/ImpactRumble.h"
#include "render/RasterThreads.h"
#include "render/RenderScaler.h"
#include "render/SceneRenderer.h"
#include "render/SceneTarget.h"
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
    int* steps;
    void operator()(double dt) const {
        auto t0 = Clock::now();
        if (inner) inner(dt);
        *spentMs += Ms(t0, Clock::now());
        ++*steps;
    }
};

int LiveParticles() {
    int n = 0;
    for (const ParticleSystem* ps : ParticleSystem::Active()) n += int(ps->aliveCount());
    return n;
}

RenderSettings SettingsFromQuality() {
    const QualityLevel& q = QualitySettings::current();
    RenderSettings s;
    s.shadows = q.shadows && q.shadowDistance > 0;
    s.shadowDistance = std::max(q.shadowDistance, 10.0f);
    // The level's shadow distance sets the detail; a larger map costs the software renderer twice
    // the frame time on a dense scene for little visible gain.
    s.shadowResolution = 1024;
    s.simpleShading = q.simpleShading;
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

}  // namespace

struct GameWindow::Impl {
    Impl(Engine& engine, const WindowOptions& o) : engine_(engine), opt_(o), input_(painter_) {}
    ~Impl();
    bool Init();
    bool Frame(double dt, FrameSample* timing, const std::string& shot);
    void ApplyScreen();
    void Render();
    void Rumble(double dt);
    void WarmTarget();
    bool ScenePrograms();

    Engine& engine_;
    WindowOptions opt_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    Font regular_, bold_;
    UiPainter painter_{&regular_, &bold_};
    DesktopInput input_;
    // Owned through pointers so they are freed while their GL context still exists.
    std::unique_ptr<SceneRenderer> scene_ = std::make_unique<SceneRenderer>();
    std::unique_ptr<UiRenderer> ui_ = std::make_unique<UiRenderer>();
    std::unique_ptr<SceneTarget> target_ = std::make_unique<SceneTarget>();
    bool sceneDrawn_ = false;
    RenderScaler scaler_;
    AudioDevice audio_;
    ImpactRumble rumble_;
    AdLayout ads_;
    unsigned screenVersion_ = 0;
    int width_ = 0, height_ = 0;
    double physicsMs_ = 0;
    int physicsSteps_ = 0;
    FrameDetail detail_;
    bool shotFailed_ = false;
    bool targetWarm_ = false;
    // The 3D programs are compiled after the first frame is shown (behind the splash's wait), or by the
    // first frame that shows the world, whichever comes first.
    enum class Programs { Pending, Ready, Failed } programs_ = Programs::Pending;
    bool audioWanted_ = false;
    int framesShown_ = 0;
};

GameWindow::Impl::~Impl() {
    if (Engine::HasInstance() && &Engine::Get() == &engine_) engine_.SetFramesDrawn(false);
    audio_.Close();
    input_.Close();
    if (gl_) SDL_GL_MakeCurrent(window_, gl_);
    scene_.reset();
    ui_.reset();
    target_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool GameWindow::Impl::Init() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ChooseRasterThreads();  // read when the GL library starts its renderer
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(Str("Cannot start the window: ", SDL_GetError()));
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the 3D pass has its own, and a window without one is what the software
    // renderer fills through its fast span path (the interface and the picture's stretch).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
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
    if (!ui_->Init()) return false;
    input_.Open();
    input_.router().SetAds(&ads_);
    audioWanted_ = !scripted || std::getenv("GAME_AUDIO");
    engine_.SetFramesDrawn(true);  // from here on every frame is drawn
    return true;
}

bool GameWindow::Impl::ScenePrograms() {
    if (programs_ == Programs::Pending) {
        const bool ok = scene_->Init() && target_->Init();
        programs_ = ok ? Programs::Ready : Programs::Failed;
        if (!ok) Log::Error("The 3D renderer's shaders did not build: the game cannot draw its world");
        if (ok && !target_->CheckStretch(width_, height_))
            Log::Info("The renderer's fast copy changed the picture's colours here: it takes the slower way");
    }
    return programs_ == Programs::Ready;
}

void GameWindow::Impl::ApplyScreen() {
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

void GameWindow::Impl::Render() {
    const auto t0 = Clock::now();
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    painter_.Paint(width_, height_, engine_.realtimeSinceStartup());
    input_.focus().Draw(painter_.drawList());
    ads_ = PaintAds(painter_.drawList(), regular_, sdk::ads::HouseAds::State(), width_, height_);
    PaintToast(painter_.drawList(), regular_, width_, height_);
    // A full-screen panel (a menu screen, the loading screen, a full-screen advert) hides the 3D world:
    // the frame is spent on the interface alone.
    sceneDrawn_ = !painter_.drawList().Covers(width_, height_) && ScenePrograms();
    if (sceneDrawn_) {
        const float levelScale = QualitySettings::current().renderScale;
        const float scale = opt_.adaptiveScale ? std::min(scaler_.scale(), levelScale) : levelScale;
        target_->Begin(width_, height_, scale, QualitySettings::antiAliasing(),
                       QualitySettings::current().bloom);
    }
    // Dims go into what lies under them (the picture takes theirs as it is stretched) rather than over
    // the window again; with no stretch to carry it, stacked dims are filled as one.
    UiDrawList& list = painter_.drawList();
    target_->SetTint(Vec3(1.0f), Vec3(0.0f));
    if (opt_.skipHidden && (!sceneDrawn_ || target_->stretches())) {
        const UiDrawList::UnderTint under = list.FoldDims(width_, height_);
        target_->SetTint(under.mul, under.add);
    } else if (opt_.skipHidden) {
        list.MergeDims(width_, height_);
    }
    if (opt_.skipHidden) list.CullHidden();
    auto t1 = Clock::now(), t2 = t1;
    detail_.paintMs = Ms(t0, t1);
    if (sceneDrawn_) {
        RenderSettings settings = SettingsFromQuality();
        settings.framebuffer = target_->framebuffer();
        // The pixels under opaque panels: left unshaded in the 3D pass and unstretched into the window.
        const std::vector<Rect>& panels = list.occluders();
        if (opt_.skipHidden && !panels.empty())
            settings.markHidden = [&](int w, int h) {
                ui_->MarkHidden(panels, w, h, float(w) / width_, float(h) / height_, true);
            };
        scene_->Render(target_->width(), target_->height(), settings);
        if (opt_.finishPasses) glFinish();
        t2 = Clock::now();
        Rect labels;
        const std::vector<Rect> visible =
            opt_.skipHidden ? list.UncoveredParts(width_, height_, 12) : std::vector<Rect>{};
        target_->End(scene_->glowLastFrame(), list.DepthTestedArea(labels),
                     opt_.skipHidden ? &visible : nullptr);
        if (opt_.finishPasses) glFinish();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // A frame of interface alone has time to spare, one piece of work each: the 3D programs, one
        // atlas for the world's labels (so none is built in the middle of a drive), the 3D target. Not
        // the window's first frame, which is shown as soon as it can be.
        if (framesShown_ > 0 && programs_ == Programs::Pending) {
            ScenePrograms();
        } else if (framesShown_ > 0) {
            platform::TexturePtr warmed = regular_.WarmSnappedSize();
            if (!warmed) warmed = bold_.WarmSnappedSize();
            if (warmed) scene_->cache().Texture(warmed);
            if (!warmed && !targetWarm_ && programs_ == Programs::Ready) WarmTarget();
        }
    }
    const auto t3 = Clock::now();
    ui_->Render(painter_.drawList(), width_, height_, scene_->cache(),
                sceneDrawn_ ? target_->depthTexture() : 0);
    if (opt_.finishPasses) glFinish();
    detail_.sceneMs = Ms(t1, t2);
    detail_.composeMs = Ms(t2, t3);
    detail_.uiMs = Ms(t3, Clock::now());
    detail_.sceneWidth = sceneDrawn_ ? target_->width() : 0;
    detail_.sceneHeight = sceneDrawn_ ? target_->height() : 0;
    detail_.draws = sceneDrawn_ ? scene_->drawnLastFrame() : 0;
    detail_.shadows = sceneDrawn_ && scene_->shadowsLastFrame();
    detail_.bloom = sceneDrawn_ && target_->bloomed();
}

// Once, behind a full-screen panel (the splash's wait): the 3D picture's target is made at the quality
// level's size and the software renderer compiles its programs for marking the hidden pixels and for the
// stretch, so the first frame that shows the world does not stop for them. The one pixel stretched is
// under the panel.
void GameWindow::Impl::WarmTarget() {
    targetWarm_ = true;
    target_->Begin(width_, height_, QualitySettings::current().renderScale, QualitySettings::antiAliasing(),
                   QualitySettings::current().bloom);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<Rect> panel{{{0, 0}, {float(width_), float(height_)}}};
    ui_->MarkHidden(panel, target_->width(), target_->height(), float(target_->width()) / std::max(width_, 1),
                    float(target_->height()) / std::max(height_, 1), true);
    const std::vector<Rect> corner{{{0, 0}, {1, 1}}};
    target_->SetTint(Vec3(1.0f), Vec3(0.0f));
    target_->End(GlowArea{}, false, &corner);
}

void GameWindow::Impl::Rumble(double dt) {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) {
        rumble_.Reset();
        return;
    }
    if (float s = rumble_.Update(player->transform().position(), dt); s > 0) input_.Rumble(s, 250);
}

bool GameWindow::Impl::Frame(double dt, FrameSample* timing, const std::string& shot) {
    // The audio device opens once the first frame is up (the splash has no sound).
    if (audioWanted_ && framesShown_ == 1) audio_.Open();
    WindowEvents ev = input_.Poll(engine_, audio_, height_);
    if (ev.quit) return false;
    if (ev.resized) {
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
        Screen::SetResolution(width_, height_, Screen::fullScreen());
        screenVersion_ = Screen::version();
    }
    if (engine_.physicsStep && !engine_.physicsStep.target<PhysicsTimer>())
        engine_.physicsStep = PhysicsTimer{engine_.physicsStep, &physicsMs_, &physicsSteps_};
    physicsMs_ = 0;
    physicsSteps_ = 0;
    auto t0 = Clock::now();
    engine_.Step(dt);
    auto t1 = Clock::now();
    audio_.Update();
    Rumble(dt);
    ApplyScreen();
    Render();
    if (programs_ == Programs::Failed) return false;
    ++framesShown_;
    const auto tDrawn = Clock::now();
    shotFailed_ = false;
    if (!shot.empty()) {
        RgbaImage img;
        ReadFrame(width_, height_, img);
        shotFailed_ = !WritePng(shot, img);
        if (!shotFailed_)
            Log::Info(Str("Screenshot written to ", shot, " (", width_, "x", height_, ")"));
        else
            Log::Error(Str("Could not write the screenshot \"", shot, "\""));
    }
    // A frame ends submitted: swapping an offscreen surface (the offscreen video driver's) flushes
    // nothing, so the software renderer would otherwise bin frame after frame and shade them all when
    // some later call has to wait (the menu's first frame stalled a quarter of a second on the splash's).
    if (timing)
        glFinish();  // count the GPU's work in this frame, not the next
    else
        glFlush();
    SDL_GL_SwapWindow(window_);
    auto t2 = Clock::now();
    detail_.finishMs = Ms(tDrawn, t2);
    detail_.physicsSteps = physicsSteps_;
    detail_.particles = LiveParticles();
    const GpuCache::Uploads uploads = scene_->cache().TakeUploads();
    detail_.textureUploads = uploads.textures;
    detail_.meshUploads = uploads.meshes;
    // Frames behind a full-screen panel say nothing about the 3D picture's cost.
    if (sceneDrawn_)
        scaler_.Update(Ms(t0, t2), 1000.0 / std::max(engine_.targetFrameRate(), 1),
                       QualitySettings::current().renderScale);
    if (timing) *timing = {std::max(Ms(t0, t1) - physicsMs_, 0.0), physicsMs_, Ms(t1, t2)};
    return true;
}

GameWindow::GameWindow(Engine& engine, const WindowOptions& options)
    : impl_(std::make_unique<Impl>(engine, options)) {}
GameWindow::~GameWindow() = default;
bool GameWindow::Open() {
    return impl_->Init();
}
bool GameWindow::Frame(double dt, FrameSample* timing, const std::string& shot) {
    return impl_->Frame(dt, timing, shot);
}
int GameWindow::width() const {
    return impl_->width_;
}
int GameWindow::height() const {
    return impl_->height_;
}
bool GameWindow::failed() const {
    return impl_->programs_ == Impl::Programs::Failed;
}
bool GameWindow::screenshotFailed() const {
    return impl_->shotFailed_;
}
bool GameWindow::sceneDrawn() const {
    return impl_->sceneDrawn_;
}
int GameWindow::sceneWidth() const {
    return impl_->target_->width();
}
int GameWindow::sceneHeight() const {
    return impl_->target_->height();
}
int GameWindow::sceneSamples() const {
    return impl_->target_->samples();
}
const FrameDetail& GameWindow::lastFrameDetail() const {
    return impl_->detail_;
}
bool GameWindow::sceneBloom() const {
    return impl_->sceneDrawn_ && impl_->target_->bloomed();
}

bool GameWindow::DrawnRect(const GameObject* obj, Vec2& topLeft, Vec2& bottomRight) const {
    Rect r;
    if (!impl_->painter_.RectOf(obj, r)) return false;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(impl_->window_, &ww, &wh);
    const float sx = float(ww) / std::max(impl_->width_, 1), sy = float(wh) / std::max(impl_->height_, 1);
    topLeft = {r.min.x * sx, (impl_->height_ - r.max.y) * sy};
    bottomRight = {r.max.x * sx, (impl_->height_ - r.min.y) * sy};
    return true;
}

std::vector<std::string> GameWindow::LayoutProblems() const {
    return FindLayoutProblems(impl_->painter_, impl_->ads_);
}

bool DisplayAvailable() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* s = std::getenv(v); s && *s) return true;
    return false;
}

int RunWindowed(Engine& engine, const WindowOptions& options) {
    GameWindow window(engine, options);
    if (!window.Open()) return 1;
    FrameStats stats;
    // Benchmark runs skip the first frames, which build caches and scenes.
    const int warmup = options.benchFrames > 0 ? 30 : 0;
    const int frames = options.benchFrames > 0 ? options.benchFrames + warmup : options.frames;
    // Scripted runs step the game by whole frames, so the same run gives the same picture, and measure
    // the work rather than the wait.
    const bool fixedStep = options.frames > 0 || options.benchFrames > 0;
    FramePacer pacer;
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        double realDt = pacer.BeginFrame();
        int fps = std::max(engine.targetFrameRate(), 1);
        bool lastFrame = frames > 0 && frame == frames - 1;
        FrameSample sample;
        bool open = window.Frame(fixedStep ? 1.0 / fps : realDt, options.benchFrames > 0 ? &sample : nullptr,
                                 lastFrame ? options.screenshotPath : "");
        if (!open) return window.failed() ? 1 : 0;
        if (window.screenshotFailed()) return 1;
        if (options.benchFrames > 0 && frame >= warmup) stats.Add(sample);
        if (engine.quitRequested()) break;
        if (options.onFrame && !options.onFrame()) break;
        // Vsync or not (drivers ignore it, or a hidden window has none), a frame never ends early.
        if (!fixedStep) pacer.EndFrame(fps);
    }
    if (options.benchFrames > 0) std::fputs(stats.Report().c_str(), stdout);
    return 0;
}

}  // namespace render
