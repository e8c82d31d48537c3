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

// What one frame drew and where its drawing time went: the slow frames of a run are found with it.
struct FrameDetail {
    int sceneWidth = 0, sceneHeight = 0;      // the 3D picture's size; 0 when a full-screen panel hid it
    int draws = 0;                            // the 3D pass's draw calls
    int particles = 0;                        // live particles over every system
    int physicsSteps = 0;                     // fixed steps run inside the frame
    int textureUploads = 0, meshUploads = 0;  // made or changed this frame, uploaded to the renderer
    bool shadows = false, bloom = false;
    double paintMs = 0;    // laying out the interface
    double sceneMs = 0;    // submitting the 3D pass
    double composeMs = 0;  // bloom, stretch and depth copy into the window
    double uiMs = 0;       // submitting the interface
    double finishMs = 0;   // waiting for the renderer to finish the frame, and presenting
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
