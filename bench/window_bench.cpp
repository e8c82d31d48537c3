// Frame times of the window: with no display it renders through SDL's offscreen driver (Mesa's software
// renderer). Counters give the percentiles of the split. Pin the cores to compare runs:
//   taskset -c 0,1 build/default/bench/window_bench --benchmark_filter='Menu|Driving'
// WINDOW_BENCH_DRAW_HIDDEN=1 draws what the interface hides as well (the game's runs skip it), to
// compare the two in one build.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "FrameFigures.h"
#include "missions/CourseDriver.h"
#include "missions/CourseLibrary.h"
#include "missions/StuntsMissionManager.h"
#include "missions/ghost/GhostRace.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/UI.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "profile/ProfileKeys.h"
#include "render/DemoTrack.h"
#include "render/FrameStats.h"
#include "render/Window.h"
#include "scenes/Boot.h"
#include "scenes/GameScenes.h"
#include "shell/Manu_Handler.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kMeasured = 300;

// The 3D picture's size over the window's at the end of the run: the render scale it settled at.
void RecordScale(benchmark::State& state, render::GameWindow& window) {
    if (window.width() > 0) state.counters["scale"] = double(window.sceneWidth()) / window.width();
}

// With WINDOW_BENCH_LOG=DIR set, every measured frame goes as a row into DIR/<benchmark>.csv: what it drew
// and where its time went, so the slow frames can be told apart from the usual ones.
class FrameLog {
public:
    explicit FrameLog(const std::string& name) {
        const char* dir = std::getenv("WINDOW_BENCH_LOG");
        if (!dir || !*dir) return;
        file_ = std::fopen((std::filesystem::path(dir) / (name + ".csv")).c_str(), "w");
        if (file_)
            std::fputs(
                "frame,total,logic,physics,render,paint,scene,compose,ui,finish,steps,width,height,"
                "draws,particles,shadows,bloom,textures,meshes\n",
                file_);
    }
    ~FrameLog() {
        if (file_) std::fclose(file_);
    }
    void Add(const render::FrameSample& s, const render::FrameDetail& d) {
        if (!file_) return;
        std::fprintf(file_, "%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d,%d,%d,%d,%d,%d\n",
                     frame_++, s.total(), s.logic, s.physics, s.render, d.paintMs, d.sceneMs, d.composeMs,
                     d.uiMs, d.finishMs, d.physicsSteps, d.sceneWidth, d.sceneHeight, d.draws, d.particles,
                     int(d.shadows), int(d.bloom), d.textureUploads, d.meshUploads);
    }

private:
    std::FILE* file_ = nullptr;
    int frame_ = 0;
};

// The benchmark's name and its arguments, as a file name.
std::string RunName(const char* bench, const benchmark::State& state, int args) {
    std::string name = bench;
    for (int i = 0; i < args; ++i) name += "_" + std::to_string(state.range(i));
    return name;
}

void Measure(benchmark::State& state, render::GameWindow& window, const std::string& name) {
    std::vector<double> total, logic, physics, render;
    FrameLog log(name);
    // WINDOW_BENCH_SHOTS=DIR keeps every 50th measured frame as DIR/<benchmark>_<frame>.png, to look at.
    const char* shots = std::getenv("WINDOW_BENCH_SHOTS");
    int frame = 0;
    for (auto _ : state) {
        render::FrameSample s;
        std::string shot;
        if (shots && *shots && frame % 50 == 0)
            shot = (std::filesystem::path(shots) / (name + "_" + std::to_string(frame) + ".png")).string();
        ++frame;
        window.Frame(kFrame, &s, shot);
        log.Add(s, window.lastFrameDetail());
        total.push_back(s.total());
        logic.push_back(s.logic);
        physics.push_back(s.physics);
        render.push_back(s.render);
    }
    ReportFrameTimes(state, total, logic, physics, render);
    RecordScale(state, window);
}

// The whole game in a fresh data folder, as a player starts it, minus the splash's wait.
struct GameRun {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<render::GameWindow> window;

    bool Open(int width, int height) {
        dir = std::filesystem::temp_directory_path() / ("window_bench_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        EngineConfig cfg;
        cfg.dataDir = dir.string();
        Log::SetConsoleEnabled(false);  // the game's narration would swamp the figures
        engine = std::make_unique<Engine>(cfg);
        engine->inputHook = [] { Input::BeginFrame(); };
        scenes::BootOptions boot;
        boot.dataDir = cfg.dataDir;
        boot.logToFile = false;
        if (!scenes::Boot(*engine, boot)) return false;
        render::WindowOptions options;
        options.width = width;
        options.height = height;
        options.benchFrames = 1;  // a measured run: no vsync, no audio
        options.skipHidden = !std::getenv("WINDOW_BENCH_DRAW_HIDDEN");
        options.finishPasses = std::getenv("WINDOW_BENCH_FINISH_PASSES") != nullptr;
        window = std::make_unique<render::GameWindow>(*engine, options);
        return window->Open();
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds / kFrame) && !done(); ++i) window->Frame(kFrame);
        return done();
    }
    // The window at the benchmark's size with the menu up; false, the benchmark skipped, otherwise.
    bool OpenAtMenu(benchmark::State& state) {
        if (Open(int(state.range(0)), int(state.range(1))) &&
            StepUntil([&] { return engine->activeSceneName() == scenes::kMainMenu; }, 10))
            return true;
        state.SkipWithError("no window or no menu");
        return false;
    }
    ~GameRun() {
        window.reset();
        engine.reset();
        scenes::Shutdown();
        std::filesystem::remove_all(dir);
    }
};

// The stunt level the next load of the stunt scene plays, as its grid chooses it.
void SelectStuntLevel(int level) {
    PlayerPrefs::SetInt(ProfileKeys::stunts, 1);
    PlayerPrefs::SetInt(ProfileKeys::megastunts, 0);
    PlayerPrefs::SetInt(ProfileKeys::CurrentSelectedStuntEvent, level);
}

bool ClickNamed(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && PointerClick(go);
}

// The main menu at its default quality, its showroom behind the interface.
void Menu(benchmark::State& state) {
    UseOffscreenDriver();
    GameRun run;
    if (!run.OpenAtMenu(state)) return;
    run.StepUntil([] { return false; }, 1.0);  // the menu's entry animations and first caches
    Measure(state, *run.window, RunName("Menu", state, 2));
}

// The garage's showroom, its car turning on the turntable, with the paint shop open over it.
void Garage(benchmark::State& state) {
    UseOffscreenDriver();
    GameRun run;
    if (!run.OpenAtMenu(state)) return;
    if (Manu_Handler* m = Manu_Handler::instance)  // the first run's dialogs, as a returning player has none
        for (auto* panel : {&m->DemoInfo, &m->PrivacyPanel, &m->avatarPanel, &m->infoPanel,
                            &m->DailyRewardPanel, &m->RateUsScreen})
            if (*panel) (*panel)->SetActive(false);
    for (const char* button : {"Garage_Btn", "Customization_Btn", "PaintCustomization_Btn"}) {
        run.StepUntil([] { return false; }, 0.5);
        if (!ClickNamed(button)) {
            state.SkipWithError(("no " + std::string(button)).c_str());
            return;
        }
    }
    run.StepUntil([] { return false; }, 1.0);  // the panel's entry and the camera's move
    Measure(state, *run.window, RunName("Garage", state, 2));
}

// Stunt level 4 with the scripted driver at the wheel, default quality.
void Driving(benchmark::State& state) {
    UseOffscreenDriver();
    GameRun run;
    const int level = 3;
    if (!run.OpenAtMenu(state)) return;
    SelectStuntLevel(level);
    run.engine->LoadScene(scenes::kStunts);
    auto ready = [] {
        return StuntsMissionManager::instance && StuntsMissionManager::instance->currentPlayer;
    };
    if (!run.StepUntil(ready, 20)) {
        state.SkipWithError("the level did not start");
        return;
    }
    ClickNamed("EngineStart_Btn");
    std::vector<CourseData> courses = CourseLibrary::LoadFolder(CourseLibrary::kStuntsFolder);
    CourseDriver::Attach(StuntsMissionManager::instance->currentPlayer.get(), courses[size_t(level)]);
    run.StepUntil([] { return false; }, 3.0);  // the start view and the car up to speed
    Measure(state, *run.window, RunName("Driving", state, 2));
}

// Stunt level 1 driven as above, a second behind the ghost of a finished run (the course is first driven
// to its finish undrawn, so the ghost file exists). The frames alternate in blocks of ten between the
// ghost drawn and the ghost put away, so both halves see the same stretch of course and the same load
// on a shared machine; the counters give both halves' percentiles and p50 with over p50 without.
void DrivingGhost(benchmark::State& state) {
    UseOffscreenDriver();
    GameRun run;
    const int level = 0;
    if (!run.OpenAtMenu(state)) return;
    SelectStuntLevel(level);
    std::vector<CourseData> courses = CourseLibrary::LoadFolder(CourseLibrary::kStuntsFolder);
    auto drive = [&] {
        Ref<StuntsMissionManager> old(StuntsMissionManager::instance);
        run.engine->LoadScene(scenes::kStunts);
        auto ready = [&] {
            return !old && StuntsMissionManager::instance && StuntsMissionManager::instance->currentPlayer;
        };
        for (int i = 0; i < 1200 && !ready(); ++i) run.engine->Step(kFrame);
        if (!ready() || !ClickNamed("EngineStart_Btn")) return false;
        CourseDriver::Attach(StuntsMissionManager::instance->currentPlayer.get(), courses[size_t(level)]);
        return true;
    };
    auto complete = [] {
        StuntsMissionManager* mm = StuntsMissionManager::instance;
        return mm && mm->MissionCompleteScreen && mm->MissionCompleteScreen->activeSelf();
    };
    if (!drive()) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (int i = 0; i < 200 * 60 && !complete(); ++i) run.engine->Step(kFrame);
    if (!complete()) {
        state.SkipWithError("the scripted driver did not finish the course");
        return;
    }
    if (!drive()) {
        state.SkipWithError("the level did not start again");
        return;
    }
    // A second behind the ghost, so it is drawn ahead of the car rather than faded out inside it.
    GameObject* car = StuntsMissionManager::instance->currentPlayer.get();
    Ref<CourseDriver> driver(car->GetComponent<CourseDriver>());
    car->GetComponent<ScriptedDriver>()->script = [driver](int step) {
        return step < 50 || !driver ? VehicleInput{0, 0, 0, 1, 0} : driver->Decide();
    };
    run.StepUntil([] { return false; }, 3.0);
    GhostRace* race = GhostRace::instance;
    if (!race || !race->ghostCar()) {
        state.SkipWithError("no ghost on the second run");
        return;
    }
    std::vector<double> with, without;
    int frame = 0, drawn = 0;
    for (auto _ : state) {
        const bool shown = (frame++ / 10) % 2 == 0;
        race->SetGhostShown(shown);
        render::FrameSample s;
        run.window->Frame(kFrame, &s);
        (shown ? with : without).push_back(s.total());
        auto* look = race->ghostCar()->GetComponent<MeshRenderer>();
        drawn += shown && look && look->enabled();
    }
    for (double p : {50.0, 95.0}) {
        const std::string k = std::to_string(int(p));
        state.counters["ghost_p" + k + "_ms"] = render::Percentile(with, p);
        state.counters["none_p" + k + "_ms"] = render::Percentile(without, p);
    }
    state.counters["ratio_p50"] =
        render::Percentile(with, 50) / std::max(1e-9, render::Percentile(without, 50));
    state.counters["ghost_frames_drawn"] = drawn;
    RecordScale(state, *run.window);
}

// The bare demo track of the render library, by quality level: the renderer alone.
void DriveSceneFrame(benchmark::State& state) {
    UseOffscreenDriver();
    QualitySettings::Reset();
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    Engine engine;
    engine.inputHook = [] { Input::BeginFrame(); };
    engine.RegisterScene(render::kDemoTrackScene, render::BuildDemoTrack);
    engine.LoadScene(render::kDemoTrackScene);
    render::WindowOptions options;
    options.benchFrames = 1;
    render::GameWindow window(engine, options);
    if (!window.Open()) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    for (int i = 0; i < 30; ++i) window.Frame(kFrame);  // caches and the first physics steps
    Measure(state, window, RunName("DriveSceneFrame", state, 1));
    QualitySettings::Reset();
}

BENCHMARK(Menu)->Args({1280, 720})->Args({1920, 1080})->Iterations(kMeasured)->Unit(benchmark::kMillisecond);
BENCHMARK(Garage)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Driving)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrivingGhost)->Args({1280, 720})->Iterations(2 * kMeasured)->Unit(benchmark::kMillisecond);
// Quality levels: the lowest, the middle one the settings screen offers, and the highest.
BENCHMARK(DriveSceneFrame)->Arg(1)->Arg(3)->Arg(5)->Iterations(kMeasured)->Unit(benchmark::kMillisecond);

}  // namespace
