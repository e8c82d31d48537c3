#pragma once
#include <cstddef>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Marks laid on the ground (skids), as a ring of quads: once the ring is full the newest quad takes
// the oldest one's place, and the oldest quarter fades out first, so marks never pile up. Each trail
// (a wheel) joins its quads edge to edge until it is lifted. Sized once; laying allocates nothing.
class TrackMarks : public Component {
public:
    struct Vertex {
        Vec3 position;
        float opacity;
        float serial;  // the quad's number in laying order: the renderer fades old ones by it
    };

    float minSegment = 0.25f;  // metres the trail must run before a new quad is laid
    float lift = 0.02f;        // above the ground, so the marks do not fight the road for depth

    void SetCapacity(size_t quads, size_t trails);
    size_t capacity() const { return vertices_.size() / 4; }
    // Carries trail `trail` on to `centre` (on the ground, `across` the tyre's axle direction, `up` the
    // ground's normal): a quad from where the trail was, once it has run far enough.
    void Extend(size_t trail, const Vec3& centre, const Vec3& across, const Vec3& up, float halfWidth,
                float opacity);
    // The tyre left the ground or stopped sliding: the next Extend starts a new trail.
    void Lift(size_t trail);
    void Clear();

    size_t quadCount() const { return count_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    // The next quad's serial number (the newest laid is one less).
    float head() const { return float(serial_); }
    // Bumped whenever a quad is laid, so the renderer uploads only after a change.
    unsigned version() const { return version_; }

    static const std::vector<TrackMarks*>& Active();
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Trail {
        Vec3 left{0}, right{0}, centre{0};
        bool down = false;
    };
    std::vector<Vertex> vertices_;
    std::vector<Trail> trails_;
    size_t next_ = 0, count_ = 0;
    unsigned long serial_ = 0;
    unsigned version_ = 0;
};

}  // namespace platform
