#pragma once
#include <cstddef>
#include <vector>

namespace render {

// Picks the render scale of the 3D picture from the frame times: the quality level's scale while frames
// fit the budget, a step lower while they run over it, and back up once there is room again. On the
// software renderer the cost is the pixels shaded, so this is what holds the frame on a small machine.
class RenderScaler {
public:
    // The scales tried, largest first. Between full size and three quarters the stretching copy costs
    // the software renderer about what the smaller picture saves, so there is no step in that band.
    static constexpr float kSteps[] = {1.0f, 0.75f, 0.6f, 0.5f};

    // One frame that took frameMs of a budgetMs budget, drawn at most at the level's scale `ceiling`.
    // Returns the scale for the next frame.
    float Update(double frameMs, double budgetMs, float ceiling);
    float scale() const { return ladder_.empty() ? 1.0f : ladder_[step_]; }

private:
    static constexpr int kSettleFrames = 20;  // frames ignored after a change, while caches rebuild
    static constexpr int kWindow = 30;        // frames judged together

    void SetCeiling(float ceiling);
    void Restart();

    float ceiling_ = -1.0f;
    std::vector<float> ladder_;  // the level's scale, then the steps below it
    size_t step_ = 0;
    int settle_ = 0;   // frames left to ignore
    int counted_ = 0;  // frames judged so far
    int slow_ = 0;     // of those, frames over the budget
    double sumMs_ = 0, worstMs_ = 0;
};

}  // namespace render
