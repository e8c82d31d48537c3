#include "platform/TrackMarks.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<TrackMarks*>& Registry() {
    static std::vector<TrackMarks*> marks;
    return marks;
}
// One counter for every set of marks: a renderer that kept a buffer for marks since destroyed never
// takes a new set at the same address for the old one.
unsigned NextVersion() {
    static unsigned version = 0;
    return ++version;
}
}  // namespace

const std::vector<TrackMarks*>& TrackMarks::Active() {
    return Registry();
}

void TrackMarks::OnEnable() {
    if (vertices_.empty()) SetCapacity(512, 4);
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void TrackMarks::OnDisable() {
    std::erase(Registry(), this);
}

void TrackMarks::SetCapacity(size_t quads, size_t trails) {
    vertices_.assign(std::max<size_t>(quads, 1) * 4, Vertex{Vec3(0), 0, 0});
    trails_.assign(std::max<size_t>(trails, 1), Trail{});
    Clear();
}

void TrackMarks::Clear() {
    next_ = count_ = 0;
    for (Trail& t : trails_) t.down = false;
    version_ = NextVersion();
}

void TrackMarks::Lift(size_t trail) {
    if (trail < trails_.size()) trails_[trail].down = false;
}

void TrackMarks::Extend(size_t trail, const Vec3& centre, const Vec3& across, const Vec3& up, float halfWidth,
                        float opacity) {
    if (vertices_.empty()) SetCapacity(512, 4);
    if (trail >= trails_.size()) return;
    Trail& t = trails_[trail];
    const Vec3 raised = centre + up * lift;
    const Vec3 left = raised - across * halfWidth, right = raised + across * halfWidth;
    if (!t.down) {
        t = {left, right, centre, true};
        return;
    }
    const float run = glm::length(centre - t.centre);
    if (run < minSegment) return;
    if (run > minSegment * 40) {
        // A jump across the world (a respawn, or a frame lost): start afresh rather than smear a quad.
        t = {left, right, centre, true};
        return;
    }
    Vertex* q = &vertices_[next_ * 4];
    const float s = float(serial_++);
    q[0] = {t.left, opacity, s};
    q[1] = {t.right, opacity, s};
    q[2] = {right, opacity, s};
    q[3] = {left, opacity, s};
    next_ = (next_ + 1) % capacity();
    count_ = std::min(count_ + 1, capacity());
    t = {left, right, centre, true};
    version_ = NextVersion();
}

}  // namespace platform
