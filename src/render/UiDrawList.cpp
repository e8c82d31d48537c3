#include "render/UiDrawList.h"

namespace render {

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
    opaque_.clear();
    dims_.clear();
    depth_ = -1;
}

bool UiDrawList::Covers(int width, int height) const {
    for (const Rect& r : opaque_)
        if (r.min.x <= 0 && r.min.y <= 0 && r.max.x >= float(width) && r.max.y >= float(height)) return true;
    return false;
}

void UiDrawList::MergeDims(int width, int height) {
    auto full = [&](const Rect& r) {
        return r.min.x <= 0 && r.min.y <= 0 && r.max.x >= float(width) && r.max.y >= float(height);
    };
    // Blended in order over the window: colour premultiplied, and how much of what is behind shows.
    float r = 0, g = 0, b = 0, through = 1;
    UiVertex* top = nullptr;
    int count = 0;
    for (const Dim& d : dims_) {
        if (!full(d.rect)) continue;
        UiVertex* v = &vertices_[d.firstVertex];
        const Color c = v->color;
        r = r * (1 - c.a) + c.r * c.a;
        g = g * (1 - c.a) + c.g * c.a;
        b = b * (1 - c.a) + c.b * c.a;
        through *= 1 - c.a;
        // The one before is collapsed: six vertices at one point fill no pixel.
        if (top)
            for (int i = 1; i < 6; ++i) top[i].pos = top[0].pos;
        top = v;
        ++count;
    }
    if (count < 2) return;
    const float alpha = 1 - through;
    const Color merged(r / alpha, g / alpha, b / alpha, alpha);
    for (int i = 0; i < 6; ++i) top[i].color = merged;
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
    const size_t first = vertices_.size();
    Triangle(a, b, d, tex);
    Triangle(a, d, e, tex);
    if (!tex && c.a >= 1.0f) opaque_.push_back(r);
    if (!tex && c.a < 1.0f && depth_ < 0) dims_.push_back({r, first});
}

void UiDrawList::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                          const platform::TexturePtr& tex) {
    bool blend = tex || a.color.a < 1 || b.color.a < 1 || c.color.a < 1;
    Use(tex, blend);
    vertices_.insert(vertices_.end(), {a, b, c});
    batches_.back().count += 3;
}

bool UiDrawList::DepthTestedArea(Rect& area) const {
    bool any = false;
    for (const UiBatch& b : batches_) {
        if (b.depth < 0) continue;
        for (size_t i = b.first; i < b.first + b.count && i < vertices_.size(); ++i) {
            const Vec2& p = vertices_[i].pos;
            if (!any) area = {p, p};
            any = true;
            area.min = glm::min(area.min, p), area.max = glm::max(area.max, p);
        }
    }
    return any;
}

}  // namespace render
