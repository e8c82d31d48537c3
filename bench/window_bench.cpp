// Frame times of the window on the demo driving track at 1280x720: with no display it renders through
// SDL's offscreen driver (Mesa's software renderer). Counters give the percentiles of the split.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Quality.h"
#include "render/DemoTrack.h"
#include "render/FrameStats.h"
#include "render/Window.h"

using namespace platform;

namespace {

void DriveSceneFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    QualitySettings::Reset();
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    Engine engine;
    engine.inputHook = [] { Input::BeginFrame(); };
    engine.RegisterScene(render::kDemoTrackScene, render::BuildDemoTrack);
    engine.LoadScene(render::kDemoTrackScene);
    render::WindowOptions options;
    options.benchFrames = 1;  // a measured run: no vsync, no audio
    render::GameWindow window(engine, options);
    if (!window.Open()) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    for (int i = 0; i < 30; ++i) window.Frame(1.0 / 60);  // caches and the first physics steps
    std::vector<double> total, logic, physics, render;
    for (auto _ : state) {
        render::FrameSample s;
        window.Frame(1.0 / 60, &s);
        total.push_back(s.total());
        logic.push_back(s.logic);
        physics.push_back(s.physics);
        render.push_back(s.render);
    }
    for (double p : {50.0, 95.0, 99.0}) {
        std::string k = std::to_string(int(p));
        state.counters["total_p" + k + "_ms"] = render::Percentile(total, p);
        state.counters["render_p" + k + "_ms"] = render::Percentile(render, p);
    }
    state.counters["logic_p95_ms"] = render::Percentile(logic, 95);
    state.counters["physics_p95_ms"] = render::Percentile(physics, 95);
}
// Quality levels: the lowest, the middle one the settings screen offers, and the highest.
BENCHMARK(DriveSceneFrame)->Arg(1)->Arg(3)->Arg(5)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
