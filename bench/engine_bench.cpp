// One engine frame with N active objects, each with one component running an Update.
// The per-object time should stay flat from 1k to 20k objects: the frame's overhead is linear.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += static_cast<float>(Time::deltaTime()) * 90.0f; }
};

void BM_EngineFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<Spinner*> spinners;
    spinners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        spinners.push_back(GameObject::Create("obj" + std::to_string(i))->AddComponent<Spinner>());
    engine.Step(1.0 / 60.0);  // runs every Start outside the timed loop
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    // Guards against a frame that silently skipped the updates being measured as fast.
    if (spinners.front()->angle <= 0 || spinners.back()->angle <= 0)
        state.SkipWithError("Update did not run");
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_EngineFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
