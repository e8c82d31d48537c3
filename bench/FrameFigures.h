#pragma once
// What the window benchmarks share: the offscreen driver where there is no display, and the figures
// they report from their measured frames.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "render/FrameStats.h"

// Without a display the window renders through SDL's offscreen driver (Mesa's software renderer).
inline void UseOffscreenDriver() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// The frame's total and render time at p50, p95 and p99, and logic and physics at p95, in ms.
inline void ReportFrameTimes(benchmark::State& state, const std::vector<double>& total,
                             const std::vector<double>& logic, const std::vector<double>& physics,
                             const std::vector<double>& render) {
    for (double p : {50.0, 95.0, 99.0}) {
        std::string k = std::to_string(int(p));
        state.counters["total_p" + k + "_ms"] = render::Percentile(total, p);
        state.counters["render_p" + k + "_ms"] = render::Percentile(render, p);
    }
    state.counters["logic_p95_ms"] = render::Percentile(logic, 95);
    state.counters["physics_p95_ms"] = render::Percentile(physics, 95);
}
