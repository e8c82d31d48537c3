#include "render/UiDrawList.h"

namespace render {

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
}

void UiDrawList::Use(const platform::TexturePtr& tex, bool blend) {
    if (batches_.empty() || batches_.back().texture != tex || batches_.back().blend != blend)
        batches_.push_back({tex, vertices_.size(), 0, blend});
}

void UiDrawList::Quad(const Rect& r, const Color& c, const platform::TexturePtr& tex, Vec2 uv0, Vec2 uv1) {
    if (c.a <= 0.0f || r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    UiVertex a{r.min, uv0, c}, b{{r.max.x, r.min.y}, {uv1.x, uv0.y}, c}, d{r.max, uv1, c},
        e{{r.min.x, r.max.y}, {uv0.x, uv1.y}, c};
    Triangle(a, b, d, tex);
    Triangle(a, d, e, tex);
}

void UiDrawList::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                          const platform::TexturePtr& tex) {
    bool blend = tex || a.color.a < 1 || b.color.a < 1 || c.color.a < 1;
    Use(tex, blend);
    vertices_.insert(vertices_.end(), {a, b, c});
    batches_.back().count += 3;
}

}  // namespace render
