#include "render/UiDrawList.h"

namespace render {

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
    opaque_.clear();
    depth_ = -1;
}

bool UiDrawList::Covers(int width, int height) const {
    for (const Rect& r : opaque_)
        if (r.min.x <= 0 && r.min.y <= 0 && r.max.x >= float(width) && r.max.y >= float(height)) return true;
    return false;
}

void UiDrawList::Use(const platform::TexturePtr& tex, bool blend) {
    if (batches_.empty() || batches_.back().texture != tex || batches_.back().blend != blend ||
        batches_.back().depth != depth_)
        batches_.push_back({tex, vertices_.size(), 0, blend, depth_});
}

void UiDrawList::Quad(const Rect& r, const Color& c, const platform::TexturePtr& tex, Vec2 uv0, Vec2 uv1) {
    if (c.a <= 0.0f || r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    UiVertex a{r.min, uv0, c}, b{{r.max.x, r.min.y}, {uv1.x, uv0.y}, c}, d{r.max, uv1, c},
        e{{r.min.x, r.max.y}, {uv0.x, uv1.y}, c};
    Triangle(a, b, d, tex);
    Triangle(a, d, e, tex);
    if (!tex && c.a >= 1.0f) opaque_.push_back(r);
}

void UiDrawList::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                          const platform::TexturePtr& tex) {
    bool blend = tex || a.color.a < 1 || b.color.a < 1 || c.color.a < 1;
    Use(tex, blend);
    vertices_.insert(vertices_.end(), {a, b, c});
    batches_.back().count += 3;
}

}  // namespace render
