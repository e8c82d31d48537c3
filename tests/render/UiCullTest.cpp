#include <gtest/gtest.h>

#include <memory>

#include "render/UiDrawList.h"

using namespace platform;
using namespace render;

namespace {

constexpr int kW = 64, kH = 40;

// What the list paints over a grey window, pixel centre by pixel centre in painter's order (textures
// read as white), and how many pixels it filled to get there.
struct Picture {
    std::vector<Color> pixels = std::vector<Color>(kW * kH, Color(0.5f, 0.5f, 0.5f, 1));
    long filled = 0;

    void Fill(int x, int y, const Color& c) {
        Color& p = pixels[size_t(y) * kW + x];
        p = Color(p.r * (1 - c.a) + c.r * c.a, p.g * (1 - c.a) + c.g * c.a, p.b * (1 - c.a) + c.b * c.a, 1);
        ++filled;
    }
    static Picture Of(const UiDrawList& list) {
        Picture out;
        const auto& v = list.vertices();
        for (const UiBatch& b : list.batches())
            for (size_t i = b.first; i < b.first + b.count;) {
                // A quad as Quad() lays it out is tested as a rectangle, so no pixel centre sits on the
                // diagonal its two triangles share; other triangles are tested on their own.
                const bool quad = i + 6 <= b.first + b.count && v[i].pos == v[i + 3].pos &&
                                  v[i + 2].pos == v[i + 4].pos && v[i].pos.y == v[i + 1].pos.y;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        if (quad ? Rect{v[i].pos, v[i + 2].pos}.Contains({x + 0.5f, y + 0.5f})
                                 : InTriangle(v[i].pos, v[i + 1].pos, v[i + 2].pos, {x + 0.5f, y + 0.5f}))
                            out.Fill(x, y, v[i].color);
                i += quad ? 6 : 3;
            }
        return out;
    }
    static bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
        auto side = [&](Vec2 u, Vec2 w) { return (w.x - u.x) * (p.y - u.y) - (w.y - u.y) * (p.x - u.x); };
        const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        return (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
    }
};

bool HasColour(const UiDrawList& list, const Color& c) {
    for (const UiVertex& v : list.vertices())
        if (v.color == c) return true;
    return false;
}

}  // namespace

// The first run's menu in small: the buttons, a dialog, a dim, the same dialog again and a strip over
// everything; a label and a sprite poke out from under the dialogs. Culling gives the same picture with
// far fewer pixels filled, and drops the hidden parts altogether.
TEST(UiCull, HiddenQuadsGoAndDimsAreCutAroundThePanelWithTheSamePicture) {
    auto tex = std::make_shared<Texture>("sprite", 4, 4);
    const Color buttons(0.2f, 0.7f, 0.3f, 1), under(0.9f, 0.1f, 0.1f, 1);
    UiDrawList list;
    list.Quad({{0, 0}, {kW, 6}}, {0.1f, 0.1f, 0.2f, 0.7f});           // a translucent top bar
    list.Quad({{14, 12}, {26, 20}}, buttons);                         // under both dialogs
    list.Quad({{30.25f, 14}, {38, 18}}, buttons, tex);                // a sprite under them
    list.Quad({{6, 26.75f}, {20.25f, 33}}, under, tex);               // a label half out of them
    list.Quad({{0, 0}, {kW, kH}}, {0, 0, 0, 0.4f});                   // the first dialog's dim
    list.Quad({{10, 8.25f}, {50, 30.75f}}, {0.15f, 0.17f, 0.2f, 1});  // the first dialog
    list.Triangle({{12, 10}, {0, 0}, under}, {{22, 11}, {1, 0}, under}, {{15, 19}, {1, 1}, under}, tex);
    list.Quad({{0, 0}, {kW, kH}}, {0.05f, 0, 0.1f, 0.5f});           // the second dialog's dim
    list.Quad({{10, 8.25f}, {50, 30.75f}}, {0.2f, 0.2f, 0.25f, 1});  // the second dialog
    list.Quad({{44.25f, 2}, {60, 37}}, {1, 1, 1, 0.5f});             // a strip over its edge
    list.MergeDims(kW, kH);
    const Picture before = Picture::Of(list);

    list.CullHidden();
    const Picture after = Picture::Of(list);
    for (int i = 0; i < kW * kH; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NEAR(after.pixels[size_t(i)].r, before.pixels[size_t(i)].r, 1e-5f);
        ASSERT_NEAR(after.pixels[size_t(i)].g, before.pixels[size_t(i)].g, 1e-5f);
        ASSERT_NEAR(after.pixels[size_t(i)].b, before.pixels[size_t(i)].b, 1e-5f);
    }
    // Not filled any more: the first dialog, the dim under the second one, the buttons, the sprite and
    // the triangle.
    const long dialog = 40 * 23;
    EXPECT_GE(before.filled - after.filled, 2 * dialog + 12 * 8 + 8 * 4 + 1);
    EXPECT_FALSE(HasColour(list, buttons));  // the buttons and the sprite are gone
    EXPECT_TRUE(HasColour(list, under));     // the label that shows below the dialog stays
}

// A panel drawn into the 3D view (a world label) may itself be hidden by the scene, so it hides nothing;
// nor does a translucent or textured quad. An opaque panel hides only what came before it.
TEST(UiCull, OnlyLaterOpaqueScreenPanelsHide) {
    auto tex = std::make_shared<Texture>("sprite", 4, 4);
    const Color a(0.3f, 0.3f, 0.9f, 1), b(0.9f, 0.3f, 0.3f, 1), c(0.3f, 0.9f, 0.3f, 1);
    UiDrawList list;
    list.Quad({{10, 10}, {20, 20}}, a);
    list.SetDepth(0.5f);
    list.Quad({{0, 0}, {30, 30}}, {0.5f, 0.5f, 0.5f, 1});  // a world label's opaque back
    list.SetDepth(-1);
    list.Quad({{0, 0}, {30, 30}}, {0.5f, 0.5f, 0.5f, 0.9f});
    list.Quad({{0, 0}, {30, 30}}, Color::White(), tex);
    list.Quad({{12, 12}, {18, 18}}, b);
    list.Quad({{40, 10}, {50, 20}}, c);
    list.Quad({{35, 5}, {55, 25}}, {0.1f, 0.1f, 0.1f, 1});
    list.CullHidden();
    EXPECT_TRUE(HasColour(list, a));
    EXPECT_TRUE(HasColour(list, b));
    EXPECT_FALSE(HasColour(list, c));
    EXPECT_EQ(list.occluders().size(), 4u);  // every opaque screen panel, but not the world label
}
