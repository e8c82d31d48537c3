#include "render/RenderScaler.h"

#include <algorithm>
#include <cmath>

namespace render {

void RenderScaler::SetCeiling(float ceiling) {
    ceiling_ = ceiling;
    // The ladder: the level's own scale, then every fixed step below it.
    ladder_.clear();
    ladder_.push_back(ceiling);
    for (float s : kSteps)
        if (s < ceiling - 0.01f) ladder_.push_back(s);
    step_ = 0;
    Restart();
}

void RenderScaler::Restart() {
    settle_ = kSettleFrames;
    counted_ = slow_ = 0;
    sumMs_ = 0;
    worstMs_ = 0;
}

float RenderScaler::Update(double frameMs, double budgetMs, float ceiling) {
    const float lowest = kSteps[std::size(kSteps) - 1];
    ceiling = std::clamp(std::isfinite(ceiling) ? ceiling : 1.0f, lowest, 1.0f);
    if (ceiling != ceiling_) SetCeiling(ceiling);  // a new level starts from its own scale
    if (settle_ > 0) {
        --settle_;
        return scale();
    }
    if (!std::isfinite(frameMs) || frameMs < 0 || budgetMs <= 0) return scale();
    sumMs_ += frameMs;
    worstMs_ = std::max(worstMs_, frameMs);
    if (frameMs > budgetMs * 0.95) ++slow_;
    if (++counted_ < kWindow) return scale();
    const double mean = sumMs_ / counted_;
    size_t next = step_;
    // Down when the slowest tenth of the frames runs over the budget or the average comes close to it;
    // up only with room for the larger picture (each step up shades about half as many pixels again).
    if ((slow_ > kWindow / 10 || mean > budgetMs * 0.8) && step_ + 1 < ladder_.size()) {
        next = step_ + 1;
        // Far over (a new scene drawn at a scale it cannot hold): straight down to the step whose pixels
        // should fit, taking the cost to follow the pixels, rather than a window of slow frames a step.
        const double fits = scale() * std::sqrt(budgetMs * 0.7 / mean);
        while (next + 1 < ladder_.size() && ladder_[next] > fits) ++next;
    } else if (mean < budgetMs * 0.45 && worstMs_ < budgetMs * 0.7 && step_ > 0)
        next = step_ - 1;
    const bool changed = next != step_;
    step_ = next;
    if (changed)
        Restart();
    else
        counted_ = slow_ = 0, sumMs_ = 0, worstMs_ = 0;
    return scale();
}

}  // namespace render
