#pragma once
#include <vector>

#include "platform/Graphics.h"
#include "platform/Math.h"

namespace render {

using platform::Color;
using platform::Vec2;

// A rectangle in pixels, origin bottom-left.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

struct UiVertex {
    Vec2 pos;
    Vec2 uv;
    Color color;
};

// Consecutive triangles drawn with one texture (none: flat colour).
struct UiBatch {
    platform::TexturePtr texture;
    size_t first = 0;
    size_t count = 0;
    bool blend = true;  // false for opaque flat colour, which the software renderer fills much faster
    float depth = -1;   // 0..1: drawn in the 3D scene at that depth, hidden behind nearer geometry
};

// Everything the UI draws in one frame, in painter's order.
class UiDrawList {
public:
    void Clear();
    // Depth for the quads that follow (a world-space canvas); negative: over the scene, untested.
    void SetDepth(float depth) { depth_ = depth; }
    // Axis-aligned quad with texture coordinates uv0 (bottom-left) to uv1 (top-right).
    void Quad(const Rect& r, const Color& c, const platform::TexturePtr& tex = nullptr, Vec2 uv0 = {0, 0},
              Vec2 uv1 = {1, 1});
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const platform::TexturePtr& tex);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    // True when one opaque flat quad covers the whole of a width x height window: nothing drawn
    // under the interface would show.
    bool Covers(int width, int height) const;
    // Stacked dialogs each dim the whole window behind them: the topmost dim takes the colour and
    // opacity of all of them together and the others are collapsed to nothing, so what lies behind
    // looks the same but the window is filled once instead of once per dialog.
    void MergeDims(int width, int height);
    // The window area (pixels, origin bottom-left) the depth-tested quads cover; false when there are none.
    bool DepthTestedArea(Rect& area) const;
    // What folded dims do to whatever lies under the whole list: its colour * mul + add.
    struct UnderTint {
        platform::Vec3 mul{1.0f}, add{0.0f};
    };
    // Instead of filling the window once more, each full-window dim is folded into what was drawn before
    // it: every earlier quad's colour becomes what the dim would have made of it, and what lies under
    // the list (the 3D picture) is to take the returned tint as it is copied in. A dim that is not black
    // over an earlier textured quad stays a quad of its own, since a picture's colours cannot be dimmed
    // through its vertex colour. Use it in place of MergeDims.
    UnderTint FoldDims(int width, int height);
    // Drops what a later opaque flat quad hides entirely (a dialog under the dialog stacked on it, the
    // menu's buttons under both) and cuts a flat quad that a later one hides in large part (a dim around
    // the dialog it dims for) down to the parts still seen: the picture is the same, but hidden pixels are
    // no longer filled. Call once the list is complete (after MergeDims).
    void CullHidden();
    // Opaque flat quads drawn over the scene, whose pixels no 3D picture would show through.
    const std::vector<Rect>& occluders() const { return occluderRects_; }
    // The window (width x height) in whole-pixel rectangles, less what the largest opaque panels cover:
    // where a picture under the interface can still be seen. At most maxParts rectangles.
    std::vector<Rect> UncoveredParts(int width, int height, size_t maxParts) const;

private:
    void Use(const platform::TexturePtr& tex, bool blend);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                     const platform::TexturePtr& tex);
    // One Quad or Triangle call: its vertices and the batch they went into.
    struct Shape {
        size_t first;
        size_t count;
        size_t batch;
    };
    std::vector<Shape> shapes_;
    // Opaque flat quads over the scene (not depth-tested): the shape index and its rectangle.
    std::vector<size_t> occluderShapes_;
    std::vector<Rect> occluderRects_;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<Rect> opaque_;  // opaque flat quads, for Covers
    struct Dim {
        Rect rect;
        size_t firstVertex;
    };
    std::vector<Dim> dims_;  // translucent flat quads over the scene, for MergeDims
    float depth_ = -1;
};

}  // namespace render
