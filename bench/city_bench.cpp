// The city at full count: the player's car on its lap, the traffic (44 cars), the pedestrians (44) and
// the police, as the game builds it from content/city. The fixed step headless, and frame-time
// percentiles in the window at 1280x720 (SDL's offscreen driver, Mesa's software renderer without a
// display) at the quality level the city's own adaptive monitor settles on, measured in real time on
// the game's 60 Hz pace.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "FrameFigures.h"
#include "city/Gameplay_Handler.h"
#include "city/TrafficSignals.h"
#include "city/traffic/LaneGraph.h"
#include "city/traffic/PoliceDriver.h"
#include "city/traffic/TrafficCar.h"
#include "city/traffic/TrafficSpawner.h"
#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/vehicle/PlayerDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/ProfileKeys.h"
#include "render/FrameStats.h"
#include "render/Window.h"
#include "scenes/Boot.h"
#include "scenes/GameScenes.h"
#include "shell/LoadingManager.h"

using namespace platform;

namespace {

struct City {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "city_bench";
    Engine engine;
    explicit City(bool enter = true) {
        std::filesystem::remove_all(dir);
        scenes::BootOptions boot;
        boot.dataDir = dir.string();
        boot.logToFile = false;
        boot.firstScene = scenes::kMainMenu;
        engine.inputHook = [] { Input::BeginFrame(); };
        scenes::Boot(engine, boot);
        for (int i = 0; i < 120 && engine.activeSceneName() != scenes::kMainMenu; ++i) engine.Step(1.0 / 60);
        PlayerPrefs::SetInt(ProfileKeys::PoliceChaseGameplay, 0);
        if (enter) engine.LoadScene(scenes::kCity);
    }
    ~City() {
        scenes::Shutdown();
        std::filesystem::remove_all(dir);
    }
    bool Ready() const { return Gameplay_Handler::instance && Gameplay_Handler::instance->currentPlayer; }
    // The car starts its lap round the outer roads, and the idle police come out too: everything at once.
    void Drive() {
        Gameplay_Handler& h = *Gameplay_Handler::instance;
        h.StartVehicleEngine();
        if (h.PoliceChaseElements) h.PoliceChaseElements->SetActive(true);
        GameObject* car = h.currentPlayer.get();
        if (auto* p = car->GetComponent<PlayerDriver>()) p->SetEnabled(false);
        auto* lap = car->AddComponent<TrafficCar>();
        lap->lanes = GameObject::Find("TrafficLanes")->GetComponent<LaneGraph>();
        lap->route = {0, 1, 2, 3, 4, 9, 14, 19, 24, 23, 22, 21, 20, 15, 10, 5};
        lap->fromNode = 0;
        lap->toNode = 1;
        lap->cruiseSpeed = 50;
        lap->cornerSpeed = 12;
    }
    void Count(benchmark::State& state) {
        GameObject* traffic = GameObject::Find(TrafficSpawner::kContainerName);
        state.counters["traffic"] = traffic ? double(traffic->transform().children().size()) : 0;
        state.counters["pedestrians"] = double(engine.FindAllWithTag("Pedestrian").size());
        state.counters["police"] = double(engine.FindObjectsOfType<PoliceDriver>().size());
    }
};

// One fixed step of the whole city, headless, at the high-end machines' 0.03 s.
void BM_CityFixedStep(benchmark::State& state) {
    QualitySettings::Reset();
    City city;
    for (int i = 0; i < 600 && !city.Ready(); ++i) city.engine.Step(1.0 / 60);
    if (!city.Ready()) {
        state.SkipWithError("the city did not start");
        return;
    }
    city.Drive();
    for (int i = 0; i < 360; ++i) city.engine.Step(1.0 / 60);  // traffic out, the monitor settled
    Time::SetFixedDeltaTime(0.03);
    for (auto _ : state) city.engine.Step(0.03);
    city.Count(state);
}
BENCHMARK(BM_CityFixedStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CityWindowFrame(benchmark::State& state) {
    UseOffscreenDriver();
    QualitySettings::Reset();
    City city;
    render::WindowOptions options;
    options.benchFrames = 1;  // a measured run: no vsync, no audio
    render::GameWindow window(city.engine, options);
    if (!window.Open()) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    using Clock = std::chrono::steady_clock;
    // Real frame times on the game's own 60 Hz pace: the adaptive monitor sees what it sees in the
    // game, and each sample is the frame's work, not its wait.
    FramePacer pacer;
    auto frame = [&](render::FrameSample* s) {
        double dt = std::min(pacer.BeginFrame(), 0.1);
        window.Frame(dt, s);
        pacer.EndFrame(60);
    };
    for (int i = 0; i < 900 && !city.Ready(); ++i) frame(nullptr);
    if (!city.Ready()) {
        state.SkipWithError("the city did not start");
        return;
    }
    city.Drive();
    // Until the monitor has settled (15 s of measuring after its 3 s wait).
    auto settleFrom = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - settleFrom).count() < 20) frame(nullptr);
    std::vector<double> total, logic, physics, render;
    for (auto _ : state) {
        render::FrameSample s;
        frame(&s);
        total.push_back(s.total());
        logic.push_back(s.logic);
        physics.push_back(s.physics);
        render.push_back(s.render);
    }
    ReportFrameTimes(state, total, logic, physics, render);
    state.counters["quality"] = QualitySettings::GetQualityLevel();
    city.Count(state);
}
BENCHMARK(BM_CityWindowFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// Into the city from the menu, then Restart from the pause screen, in the window: wall seconds from the
// press to the first drawn frame of the new city, split into the loading screen's wait, the frame that
// builds the scene and the frames after it until the city is drawn, and the slowest frame of the first
// two seconds of play; the build's own phases come from its log line.
void BM_CityReload(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    QualitySettings::Reset();
    City city(false);
    render::WindowOptions options;
    options.benchFrames = 1;
    render::GameWindow window(city.engine, options);
    if (!window.Open()) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto secs = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    FramePacer pacer;
    double slowest = 0;
    auto frame = [&] {
        double dt = std::min(pacer.BeginFrame(), 0.1);
        auto from = Clock::now();
        window.Frame(dt);
        slowest = std::max(slowest, secs(from, Clock::now()));
        pacer.EndFrame(60);
    };
    auto settle = [&](double seconds) {
        auto from = Clock::now();
        while (secs(from, Clock::now()) < seconds) frame();
    };
    bool built = false;
    const int listener = city.engine.sceneLoaded.Add([&](const std::string&) { built = true; });
    struct Visit {
        double wait = 0, build = 0, after = 0, firstSeconds = 0, total = 0;
    };
    // One load: the press, the loading screen, the build, the frames until the city is drawn, two
    // seconds of driving.
    auto visit = [&](const std::function<void()>& press) {
        Visit v;
        built = false;
        const Gameplay_Handler* old = Gameplay_Handler::instance;
        auto t0 = Clock::now(), frameStart = t0;
        press();
        while (!built) {
            frameStart = Clock::now();
            frame();
        }
        auto t1 = Clock::now();
        while (!(Gameplay_Handler::instance && Gameplay_Handler::instance != old && city.Ready() &&
                 window.sceneDrawn()))
            frame();
        auto t2 = Clock::now();
        city.Drive();
        slowest = 0;
        settle(2);
        v = {secs(t0, frameStart), secs(frameStart, t1), secs(t1, t2), slowest, secs(t0, t2)};
        return v;
    };
    LogCapture log;
    settle(1);
    const Visit first = visit([] { LoadingManager::instance->LoadScene(scenes::kCity); });
    Visit sum;
    for (auto _ : state) {
        Visit v = visit([] { Gameplay_Handler::instance->Restart(); });
        state.SetIterationTime(v.total);
        sum.wait += v.wait;
        sum.build += v.build;
        sum.after += v.after;
        sum.firstSeconds = std::max(sum.firstSeconds, v.firstSeconds);
    }
    const double n = double(state.iterations());
    state.counters["menu_to_city_s"] = first.total;
    state.counters["menu_build_frame_s"] = first.build;
    state.counters["menu_slowest_frame_s"] = first.firstSeconds;
    state.counters["wait_s"] = sum.wait / n;
    state.counters["build_frame_s"] = sum.build / n;
    state.counters["until_drawn_s"] = sum.after / n;
    state.counters["slowest_frame_s"] = sum.firstSeconds;
    for (const LogEntry& e : log.Entries())
        if (e.message.rfind("City built", 0) == 0) std::printf("%s\n", e.message.c_str());
    city.engine.sceneLoaded.Remove(listener);
}
BENCHMARK(BM_CityReload)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
