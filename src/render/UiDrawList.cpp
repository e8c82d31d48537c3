/*
 * Gathers the interface's quads and triangles into one vertex array cut into batches, then trims
 * it so that fewer pixels are filled. Quad and Triangle append vertices through AddTriangle and
 * Use, and keep side records that point into the array by index: shapes, occluders and dims. Those
 * indices hold only while the array keeps its layout, so MergeDims and FoldDims edit vertices in
 * place and belong before CullHidden, which rebuilds the arrays and drops the index records. Clear
 * begins the next frame.
 */
#include "render/UiDrawList.h"

#include <algorithm>

namespace render {

namespace {

// Each side is clamped at zero, so an inverted rectangle has no area; unclamped, two negative
// sides would multiply to a positive one.
float Area(const Rect& r) {
    return std::max(r.max.x - r.min.x, 0.0f) * std::max(r.max.y - r.min.y, 0.0f);
}

// Rectangles that do not meet give an inverted result, which Area reports as zero. Callers test
// the area before using it.
Rect Intersection(const Rect& a, const Rect& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

}  // namespace

// The records index one another, so they are emptied together. The depth returns to untested, so a
// world canvas of the last frame cannot affect the next one.
void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
    opaque_.clear();
    dims_.clear();
    shapes_.clear();
    occluderShapes_.clear();
    occluderRects_.clear();
    depth_ = -1;
}

// One rectangle has to span the window alone; two that cover half each do not count.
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
        // The share of the background still visible shrinks with each dim: two at 0.5 leave 0.25,
        // so the merged dim gets opacity 0.75.
        through *= 1 - c.a;
        // The one before is collapsed: six vertices at one point fill no pixel.
        if (top)
            for (int i = 1; i < 6; ++i) top[i].pos = top[0].pos;
        top = v;
        ++count;
    }
    // A single dim already has the right colour and stays as it was drawn.
    if (count < 2) return;
    const float alpha = 1 - through;
    // The sums are premultiplied, while vertex colours are not, so the opacity is divided out
    // again.
    const Color merged(r / alpha, g / alpha, b / alpha, alpha);
    for (int i = 0; i < 6; ++i) top[i].color = merged;
}

UiDrawList::UnderTint UiDrawList::FoldDims(int width, int height) {
    UnderTint under;
    // Starts past the end, so with no textured batch no dim counts as lying over a picture.
    size_t firstTextured = vertices_.size();
    for (const UiBatch& b : batches_)
        if (b.texture && b.count > 0) {
            firstTextured = b.first;
            break;
        }
    for (const Dim& d : dims_) {
        if (d.rect.min.x > 0 || d.rect.min.y > 0 || d.rect.max.x < float(width) ||
            d.rect.max.y < float(height))
            continue;
        UiVertex* v = &vertices_[d.firstVertex];
        const Color c = v->color;
        // A black dim only scales colours, which a vertex colour can do to a texture as well. Any
        // other dim also adds light, so it is left as a quad once something textured precedes it.
        if (firstTextured < d.firstVertex && (c.r != 0 || c.g != 0 || c.b != 0)) continue;
        const float a = c.a;
        // Blending a colour k under this dim gives k * (1 - a) + dim * a, whatever k's own opacity.
        for (size_t i = 0; i < d.firstVertex; ++i) {
            Color& k = vertices_[i].color;
            k = Color(k.r * (1 - a) + c.r * a, k.g * (1 - a) + c.g * a, k.b * (1 - a) + c.b * a, k.a);
        }
        // The tint is composed in drawing order. Two black dims at 0.5 give mul 0.25 and add 0.
        under.mul *= 1 - a;
        under.add = under.add * (1 - a) + platform::Vec3(c.r, c.g, c.b) * a;
        for (int i = 1; i < 6; ++i) v[i].pos = v[0].pos;  // six vertices at one point fill no pixel
    }
    return under;
}

// Opens a new batch when texture, blending or depth differs from the last one. It has to run
// before the vertices are appended, because the batch takes its start from the current array size.
void UiDrawList::Use(const platform::TexturePtr& tex, bool blend) {
    if (batches_.empty() || batches_.back().texture != tex || batches_.back().blend != blend ||
        batches_.back().depth != depth_)
        batches_.push_back({tex, vertices_.size(), 0, blend, depth_});
}

// Empty, inverted or fully clear quads leave no vertices and no records. Both triangles share
// texture, colour and depth, so they land in the same batch and one Shape can describe them.
void UiDrawList::Quad(const Rect& r, const Color& c, const platform::TexturePtr& tex, Vec2 uv0, Vec2 uv1) {
    if (c.a <= 0.0f || r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    UiVertex a{r.min, uv0, c}, b{{r.max.x, r.min.y}, {uv1.x, uv0.y}, c}, d{r.max, uv1, c},
        e{{r.min.x, r.max.y}, {uv0.x, uv1.y}, c};
    const size_t first = vertices_.size();
    AddTriangle(a, b, d, tex);
    AddTriangle(a, d, e, tex);
    if (!tex && c.a >= 1.0f) opaque_.push_back(r);
    if (!tex && c.a >= 1.0f && depth_ < 0) {
        // The index this quad's own shape is about to get, so it is taken before shapes_ grows.
        // Indices therefore ascend, which the binary search in CullHidden relies on.
        occluderShapes_.push_back(shapes_.size());
        occluderRects_.push_back(r);
    }
    if (!tex && c.a < 1.0f && depth_ < 0) dims_.push_back({r, first});
    shapes_.push_back({first, 6, batches_.size() - 1});
}

void UiDrawList::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                          const platform::TexturePtr& tex) {
    const size_t first = vertices_.size();
    AddTriangle(a, b, c, tex);
    shapes_.push_back({first, 3, batches_.size() - 1});
}

void UiDrawList::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                             const platform::TexturePtr& tex) {
    // Textured triangles always blend, whatever their vertex opacity, since the picture may have
    // clear pixels.
    bool blend = tex || a.color.a < 1 || b.color.a < 1 || c.color.a < 1;
    Use(tex, blend);
    vertices_.insert(vertices_.end(), {a, b, c});
    batches_.back().count += 3;
}

// The box grows from the first vertex found rather than from a zero rectangle, which would pull in
// the window's corner. Without depth-tested vertices, area is left untouched.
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

namespace render {

std::vector<Rect> UiDrawList::UncoveredParts(int width, int height, size_t maxParts) const {
    std::vector<Rect> parts{{{0, 0}, {float(width), float(height)}}};
    // The largest panels, each as the whole pixels it covers.
    std::vector<Rect> panels;
    for (const Rect& r : occluderRects_) {
        // Rounded inwards, so a pixel the panel covers only in part still counts as visible.
        const Rect px{glm::ceil(r.min), glm::floor(r.max)};
        if (Area(px) >= 0.02f * float(width) * float(height)) panels.push_back(px);
    }
    // Largest first, so the limited number of parts is spent on the panels that hide the most.
    std::sort(panels.begin(), panels.end(), [](const Rect& a, const Rect& b) { return Area(a) > Area(b); });
    for (const Rect& panel : panels) {
        std::vector<Rect> next;
        for (const Rect& p : parts) {
            const Rect cut = Intersection(p, panel);
            if (Area(cut) <= 0) {
                next.push_back(p);
                continue;
            }
            // What remains around the cut: full-width bands below and above, then the pieces left
            // and right of it. A panel from 20 to 80 both ways in a 100 x 100 window leaves two
            // 100 x 20 bands and two 20 x 60 sides.
            for (const Rect& r : {Rect{p.min, {p.max.x, cut.min.y}}, Rect{{p.min.x, cut.max.y}, p.max},
                                  Rect{{p.min.x, cut.min.y}, {cut.min.x, cut.max.y}},
                                  Rect{{cut.max.x, cut.min.y}, {p.max.x, cut.max.y}}})
                if (Area(r) > 0) next.push_back(r);
        }
        // The last set within the limit is kept. Stopping early can leave covered pixels in the
        // result but loses no visible ones.
        if (next.size() > maxParts) break;
        parts = std::move(next);
    }
    return parts;
}

// Copies the surviving shapes into new arrays in their old order, so painter's order holds.
// occluderRects_ is kept, so occluders and UncoveredParts still answer afterwards.
void UiDrawList::CullHidden() {
    if (occluderShapes_.empty()) return;
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    vertices.reserve(vertices_.size());
    // Batches are formed anew with the same test as in Use, so neighbours that match once a shape
    // between them is dropped become one.
    auto emit = [&](const UiBatch& from, const UiVertex* v, size_t count) {
        if (batches.empty() || batches.back().texture != from.texture || batches.back().blend != from.blend ||
            batches.back().depth != from.depth)
            batches.push_back({from.texture, vertices.size(), 0, from.blend, from.depth});
        vertices.insert(vertices.end(), v, v + count);
        batches.back().count += count;
    };
    for (size_t k = 0; k < shapes_.size(); ++k) {
        const Shape& s = shapes_[k];
        const UiVertex* v = &vertices_[s.first];
        Rect box{v[0].pos, v[0].pos};
        for (size_t i = 1; i < s.count; ++i) box = {glm::min(box.min, v[i].pos), glm::max(box.max, v[i].pos)};
        if (Area(box) <= 0) continue;  // collapsed (a merged dim): fills nothing
        // Only the opaque quads drawn after this one can hide it.
        auto later = std::upper_bound(occluderShapes_.begin(), occluderShapes_.end(), k);
        bool hidden = false;
        float bestArea = 0;
        Rect best;
        for (auto it = later; it != occluderShapes_.end() && !hidden; ++it) {
            const Rect& o = occluderRects_[size_t(it - occluderShapes_.begin())];
            hidden = Inside(box, o);
            const float a = Area(Intersection(box, o));
            if (a > bestArea) bestArea = a, best = Intersection(box, o);
        }
        if (hidden) continue;
        const UiBatch& batch = batches_[s.batch];
        // A flat quad mostly under a later panel: the bands above and below it, and the parts either side.
        if (batch.texture || s.count != 6 || bestArea < 0.25f * Area(box)) {
            emit(batch, v, s.count);
            continue;
        }
        const Rect parts[4] = {{box.min, {box.max.x, best.min.y}},
                               {{box.min.x, best.max.y}, box.max},
                               {{box.min.x, best.min.y}, {best.min.x, best.max.y}},
                               {{best.max.x, best.min.y}, {box.max.x, best.max.y}}};
        for (const Rect& r : parts) {
            if (Area(r) <= 0) continue;
            const UiVertex a{r.min, {0, 0}, v[0].color}, b{{r.max.x, r.min.y}, {1, 0}, v[0].color},
                d{r.max, {1, 1}, v[0].color}, e{{r.min.x, r.max.y}, {0, 1}, v[0].color};
            const UiVertex quad[6] = {a, b, d, a, d, e};
            emit(batch, quad, 6);
        }
    }
    vertices_ = std::move(vertices);
    batches_ = std::move(batches);
    // The indices kept for merging refer to the old vertices.
    dims_.clear();
    shapes_.clear();
    occluderShapes_.clear();
}

}  // namespace render
