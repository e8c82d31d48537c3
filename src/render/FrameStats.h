#pragma once
#include <string>
#include <vector>

namespace render {

// Per-frame timings in milliseconds, split the way the frame spends them.
struct FrameSample {
    double logic = 0;    // the engine's frame minus the physics steps inside it
    double physics = 0;  // the fixed-step physics callbacks
    double render = 0;   // drawing the scene and the UI, and presenting
    double total() const { return logic + physics + render; }
};

// Nearest-rank percentile (p in 0..100) of a list of values; 0 for an empty list.
double Percentile(std::vector<double> values, double p);

class FrameStats {
public:
    void Add(const FrameSample& s) { samples_.push_back(s); }
    size_t size() const { return samples_.size(); }
    // A table of p50, p95 and p99 for total, logic, physics and render.
    std::string Report() const;
    double TotalPercentile(double p) const;

private:
    std::vector<FrameSample> samples_;
};

}  // namespace render
