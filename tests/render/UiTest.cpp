#include <gtest/gtest.h>
#include <algorithm>
#include <set>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "render/AdPainter.h"
#include "render/Font.h"
#include "render/LayoutCheck.h"
#include "render/PointerRouter.h"
#include "render/UiPainter.h"
#include "sdk/ads/HouseAds.h"
#include "support/GameHost.h"

using namespace platform;
using namespace render;
using testing_support::GameHost;

namespace {

void ExpectRect(const Rect& r, Vec2 mn, Vec2 mx) {
    EXPECT_NEAR(r.min.x, mn.x, 1e-3f);
    EXPECT_NEAR(r.min.y, mn.y, 1e-3f);
    EXPECT_NEAR(r.max.x, mx.x, 1e-3f);
    EXPECT_NEAR(r.max.y, mx.y, 1e-3f);
}

TEST(UiLayout, AnchorsPivotsAndSizesPlaceRectsInTheParent) {
    const Rect parent{{100, 50}, {500, 250}};  // 400 x 200
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Vec2 mn, mx;
    } cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130}, {350, 170}},
        {"offset from centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, -10},
         {100, 40},
         {270, 120},
         {370, 160}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {80, 30},
         {410, 210},
         {490, 240}},
        {"stretch with 10 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60}, {490, 240}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}, {100, 50}, {500, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHost host{GameHost::EngineOnly()};
        auto* rt = GameObject::Create("r")->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin, rt->anchorMax = c.anchorMax, rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos, rt->sizeDelta = c.size;
        ExpectRect(LayoutRect(*rt, parent), c.mn, c.mx);
    }
}

TEST(UiLayout, DesignSizeScalesToFitAndStretchesOverTheLongerSide) {
    struct Case {
        int w, h;
        float scale;
        Vec2 root;
    } cases[] = {{1280, 720, 1, {1280, 720}},
                 {1920, 1080, 1.5f, {1280, 720}},
                 {640, 360, 0.5f, {1280, 720}},
                 {2560, 1080, 1.5f, {2560 / 1.5f, 720}},  // ultra-wide: extra width, design height
                 {1024, 768, 0.8f, {1280, 960}}};
    for (const Case& c : cases) {
        CanvasScaler s = CanvasScaler::ForWindow(c.w, c.h);
        EXPECT_NEAR(s.scale, c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.designRoot.max.x, c.root.x, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.designRoot.max.y, c.root.y, 1e-2f) << c.w << "x" << c.h;
    }
}

// A canvas with a panel holding a button (with an image and a label), a slider and an input field.
struct UiScene : ::testing::Test {
    GameHost host{GameHost::EngineOnly()};
    Font font;
    UiPainter painter{&font};
    PointerRouter router{painter};
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
    int clicks = 0;

    GameObject* Child(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<RectTransform>()->SetCentered(pos, size);
        return g;
    }
    void SetUp() override {
        font.Load(Font::FindSystemFont(false));
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel", canvas);
        panel->AddComponent<RectTransform>()->SetStretch();
        GameObject* b = Child(panel, "PlayButton", {0, 100}, {200, 60});
        b->AddComponent<Image>()->color = {0.2f, 0.4f, 0.9f, 1};
        button = b->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        GameObject* label = Child(b, "Text", {0, 0}, {200, 60});
        label->AddComponent<Text>()->text = "PLAY";
        slider = Child(panel, "Volume", {0, 0}, {400, 40})->AddComponent<Slider>();
        field = Child(panel, "Name", {0, -100}, {300, 50})->AddComponent<InputField>();
        host.StepFrames(1);
        Paint();
    }
    void Paint() { painter.Paint(1280, 720, 0.0); }
    void Tap(Vec2 p) {
        router.Down(p);
        router.Up(p);
    }
};

TEST_F(UiScene, PressAndReleaseOverAButtonClicksItOnce) {
    Vec2 centre{640, 460};
    router.Move(centre);
    EXPECT_TRUE(button->hovered);
    router.Down(centre);
    EXPECT_TRUE(button->pressed);
    EXPECT_EQ(clicks, 0);  // the click comes on release
    router.Up(centre);
    EXPECT_FALSE(button->pressed);
    EXPECT_EQ(clicks, 1);
    // The label on the button is not a pointer target, so pressing on it still reaches the button.
    EXPECT_EQ(painter.HitTest(centre), button->gameObject());
}

TEST_F(UiScene, ReleasingAwayFromTheButtonOrOnADisabledOneDoesNotClick) {
    router.Down({640, 460});
    router.Move({100, 100});
    EXPECT_FALSE(button->pressed);  // drawn released while the pointer is off it
    router.Up({100, 100});
    EXPECT_EQ(clicks, 0);

    button->interactable = false;
    Tap({640, 460});
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Paint();
    Tap({640, 460});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiScene, ElementsThatDoNotBlockRaycastsOrAreHiddenCannotBeHit) {
    CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Paint();
    EXPECT_EQ(painter.HitTest({640, 460}), nullptr);

    group->blocksRaycasts = true;
    button->gameObject()->SetActive(false);
    Paint();
    EXPECT_EQ(painter.HitTest({640, 460}), nullptr);
    Tap({640, 460});
    EXPECT_EQ(clicks, 0);
    Rect r;
    EXPECT_FALSE(painter.RectOf(button->gameObject(), r));  // not drawn either
}

TEST_F(UiScene, LaterCanvasesAndLaterSiblingsAreOnTop) {
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 10;
    GameObject* blocker = Child(overlay, "Blocker", {0, 0}, {1280, 720});
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    canvas->GetComponent<Canvas>()->sortingOrder = 0;
    host.StepFrames(1);
    Paint();
    EXPECT_EQ(painter.HitTest({640, 460}), blocker);
    Tap({640, 460});
    EXPECT_EQ(clicks, 0);  // a modal overlay swallows the press

    overlay->GetComponent<Canvas>()->sortingOrder = -1;
    Paint();
    EXPECT_EQ(painter.HitTest({640, 460}), button->gameObject());
}

TEST_F(UiScene, DraggingASliderFollowsThePointerWithinItsRange) {
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
    // The slider spans x 440..840 at y 360.
    router.Down({540, 360});
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    router.Move({740, 380});  // dragging keeps hold even off the slider's height
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    router.Move({2000, 380});
    EXPECT_NEAR(slider->value(), 10.0f, 1e-3f);
    router.Up({2000, 380});
    router.Move({440, 360});  // released: moving no longer drags
    EXPECT_NEAR(slider->value(), 10.0f, 1e-3f);
    EXPECT_EQ(changes.size(), 3u);

    slider->interactable = false;
    router.Down({440, 360});
    EXPECT_NEAR(slider->value(), 10.0f, 1e-3f);
}

TEST_F(UiScene, InputFieldTakesTypingWhileFocusedAndEndsEditOnLeavingIt) {
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    field->SetText("ab");
    Tap({640, 260});
    EXPECT_TRUE(field->focused);
    EXPECT_TRUE(router.editing());
    EXPECT_EQ(field->caretPosition(), 2);
    router.TypeText("c");
    router.MoveCaret(-3);  // clamped to the start
    router.TypeText("é");
    router.MoveCaret(1);
    router.Backspace();  // takes the "a" before the caret
    EXPECT_EQ(field->text(), "ébc");

    Tap({100, 100});  // pressing elsewhere leaves the field
    EXPECT_FALSE(field->focused);
    EXPECT_FALSE(router.editing());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "ébc");
    router.TypeText("x");  // no field has focus: typing goes nowhere
    EXPECT_EQ(field->text(), "ébc");
}

TEST_F(UiScene, DrawsTintedButtonsTextAndFilledImages) {
    ASSERT_TRUE(font.loaded()) << "the DejaVu font is installed by scripts/setup.sh";
    auto colourAt = [&](Vec2 p) {
        // The last flat-colour quad covering p (painter's order), or clear.
        Color c = Color::Clear();
        for (const UiBatch& b : painter.drawList().batches()) {
            if (b.texture) continue;
            for (size_t i = b.first; i + 6 <= b.first + b.count; i += 6) {
                const auto& v = painter.drawList().vertices();
                Rect r{v[i].pos, v[i + 2].pos};
                if (r.Contains(p)) c = v[i].color;
            }
        }
        return c;
    };
    EXPECT_NEAR(colourAt({640, 460}).b, 0.9f, 1e-3f);
    button->pressed = true;
    Paint();
    EXPECT_NEAR(colourAt({640, 460}).b, 0.9f * button->pressedColor.b, 1e-3f);

    // The label's glyphs are drawn from the font atlas inside the button.
    size_t glyphVerts = 0;
    for (const UiBatch& b : painter.drawList().batches())
        if (b.texture) {
            glyphVerts += b.count;
            for (size_t i = b.first; i < b.first + b.count; ++i)
                EXPECT_TRUE((Rect{{540, 430}, {740, 490}}.Contains(painter.drawList().vertices()[i].pos)));
        }
    EXPECT_EQ(glyphVerts, 4u * 6u);  // P, L, A, Y

    // A horizontal fill covers only its share of the rectangle.
    GameObject* bar = Child(canvas, "Bar", {0, -250}, {400, 20});
    Image* img = bar->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->SetFillAmount(0.25f);
    host.StepFrames(1);
    Paint();
    EXPECT_EQ(colourAt({445, 110}), Color::White());
    EXPECT_EQ(colourAt({560, 110}), Color::Clear());
}

// Three dialogs open at once, each dimming the window behind its box (as the first run's menu does),
// then a translucent strip that is no dim: after merging, one full-window quad is filled and every part
// of the picture (behind all the dialogs, inside a box, through the strip) comes out the same.
TEST_F(UiScene, StackedDialogDimsAreDrawnAsOneWithTheSameLookBehind) {
    for (int i = 0; i < 3; ++i) {
        GameObject* dim = GameObject::Create("Dim" + std::to_string(i), canvas);
        dim->AddComponent<RectTransform>()->SetStretch();
        dim->AddComponent<Image>()->color = Color(0.1f * i, 0, 0.2f, 0.6f);
        Child(dim, "Box", {0, 0}, {300.0f + 100 * i, 200})->AddComponent<Image>()->color = {0.1f, 0.2f, 0.3f,
                                                                                            1};
    }
    Child(canvas, "Strip", {0, -300}, {1280, 60})->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
    host.StepFrames(1);
    Paint();
    // Blends every flat quad of the list that covers p over a grey background, in painter's order.
    auto seen = [&](Vec2 p) {
        Color out(0.5f, 0.5f, 0.5f, 1);
        const auto& v = painter.drawList().vertices();
        for (const UiBatch& b : painter.drawList().batches()) {
            if (b.texture) continue;
            for (size_t i = b.first; i + 6 <= b.first + b.count; i += 6) {
                const Rect r{v[i].pos, v[i + 2].pos};
                if (r.size().x <= 0 || !r.Contains(p)) continue;
                const Color& c = v[i].color;
                out = Color(out.r * (1 - c.a) + c.r * c.a, out.g * (1 - c.a) + c.g * c.a,
                            out.b * (1 - c.a) + c.b * c.a, 1);
            }
        }
        return out;
    };
    auto fullDims = [&] {
        int n = 0;
        const auto& v = painter.drawList().vertices();
        for (size_t i = 0; i + 6 <= v.size(); i += 6)
            n +=
                v[i].color.a < 1 && v[i + 2].pos.x - v[i].pos.x >= 1280 && v[i + 2].pos.y - v[i].pos.y >= 720;
        return n;
    };
    const Vec2 corner{20, 700}, box{640, 360}, strip{20, 60};
    const Color before[] = {seen(corner), seen(box), seen(strip)};
    EXPECT_EQ(fullDims(), 3);
    painter.drawList().MergeDims(1280, 720);
    EXPECT_EQ(fullDims(), 1);
    const Color after[] = {seen(corner), seen(box), seen(strip)};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(after[k].r, before[k].r, 1e-5f);
        EXPECT_NEAR(after[k].g, before[k].g, 1e-5f);
        EXPECT_NEAR(after[k].b, before[k].b, 1e-5f);
    }
}

TEST_F(UiScene, LayoutCheckFindsAButtonUnderTheBannerATextThatDoesNotFitAndTwoBacks) {
    ASSERT_TRUE(font.loaded());
    auto banner = [](Vec2 min, Vec2 max) {
        AdLayout ads;
        ads.regions.push_back({Rect{min, max}, AdLayout::Action::ClickBanner});
        return ads;
    };
    // The button's pixel rectangle is 540..740 x 430..490; a banner clear of it and fitting texts are fine.
    const AdLayout clear = banner({320, 0}, {960, 80});
    EXPECT_TRUE(FindLayoutProblems(painter, clear).empty());

    GameObject* title = Child(canvas, "Title", {0, 250}, {120, 30});
    title->AddComponent<Text>()->text = "A TITLE FAR TOO WIDE FOR ITS BOX";
    for (const char* name : {"BackA", "BackB"}) {
        GameObject* back = Child(canvas, name, {-500, name[4] == 'A' ? 300.0f : -300.0f}, {160, 60});
        back->AddComponent<Button>();
        Child(back, "Text", {0, 0}, {160, 60})->AddComponent<Text>()->text = "BACK";
    }
    host.StepFrames(1);
    Paint();
    const std::vector<std::string> found = FindLayoutProblems(painter, banner({600, 400}, {900, 470}));
    auto has = [&](const std::string& part) {
        return std::any_of(found.begin(), found.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("button Panel/PlayButton lies under the banner"));
    EXPECT_TRUE(has("text Canvas/Title"));
    EXPECT_TRUE(has("2 BACK buttons on one screen"));
    EXPECT_FALSE(has("Volume")) << "a slider is not a button";
}

TEST(UiFont, MeasuresWrapsAndDecodes) {
    Font font;
    ASSERT_TRUE(font.Load(Font::FindSystemFont(false)));
    float one = font.MeasureLine("W", 28), two = font.MeasureLine("WW", 28);
    EXPECT_GT(one, 10);
    EXPECT_NEAR(two, 2 * one, 1e-3f);
    EXPECT_NEAR(font.MeasureLine("WW", 56), 2 * two, 1.0f);  // sizes scale
    EXPECT_NEAR(font.CaretOffset("WWW", 2, 28), two, 1e-3f);

    float w = font.MeasureLine("Daily reward", 28);
    auto lines = font.WrapLines("Daily reward ready", 28, w + 1, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Daily reward");
    EXPECT_EQ(lines[1], "ready");
    EXPECT_EQ(font.WrapLines("a\nb", 28, 1000, true).size(), 2u);
    EXPECT_EQ(font.WrapLines("Daily reward ready", 28, 10, false).size(), 1u);
    // A single word wider than the box stays whole on its line.
    EXPECT_EQ(font.WrapLines("Unbreakable", 28, 5, true), std::vector<std::string>{"Unbreakable"});

    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'a', 0xE9, 0x20AC}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));        // cut short
    EXPECT_EQ(DecodeUtf8("\xC3x"), (std::vector<uint32_t>{0xFFFD, 'x'}));  // bad continuation
}

// A glyph is rasterised when it is first drawn (printable ASCII all at once), into the place kept for it
// from the start: measuring rasterises nothing, a symbol has no ink until it is drawn, and glyphs drawn
// later leave the quads of those drawn before where they were.
TEST(UiFont, GlyphsAreRasterisedWhenFirstDrawnWithoutMovingThoseDrawnBefore) {
    Font font;
    ASSERT_TRUE(font.Load(Font::FindSystemFont(false)));
    const Rect box{{0, 0}, {600, 80}};
    UiDrawList first, second;
    font.Draw(first, "AB", 40, box, TextAnchor::MiddleLeft, Color::White(), false);
    ASSERT_EQ(first.batches().size(), 1u);
    const TexturePtr atlas = first.batches()[0].texture;
    ASSERT_TRUE(atlas);
    const unsigned version = atlas->version;
    font.MeasureLine("xyz \xE2\x98\x85\xC3\xA9", 40);
    EXPECT_EQ(atlas->version, version);
    const std::vector<uint8_t> before = atlas->pixels;

    font.Draw(second, "AB\xE2\x98\x85\xC3\xA9", 40, box, TextAnchor::MiddleLeft, Color::White(), false);
    ASSERT_EQ(second.batches().size(), 1u);
    EXPECT_EQ(second.batches()[0].texture, atlas);
    EXPECT_GT(atlas->version, version);
    ASSERT_EQ(second.vertices().size(), 4 * 6u);
    for (size_t i = 0; i < first.vertices().size(); ++i) {
        EXPECT_EQ(second.vertices()[i].uv, first.vertices()[i].uv) << i;
        EXPECT_EQ(second.vertices()[i].pos, first.vertices()[i].pos) << i;
    }
    // The ink inside a quad's rectangle of the atlas, in a copy of its pixels.
    auto ink = [&](const std::vector<uint8_t>& pixels, size_t quad) {
        const UiVertex* v = &second.vertices()[quad * 6];
        long n = 0;
        for (int y = int(v[2].uv.y * atlas->height); y < int(v[0].uv.y * atlas->height); ++y)
            for (int x = int(v[0].uv.x * atlas->width); x < int(v[2].uv.x * atlas->width); ++x)
                n += pixels[(size_t(y) * atlas->width + x) * 4 + 3] > 0;
        return n;
    };
    for (size_t quad : {0u, 1u}) EXPECT_GT(ink(before, quad), 50) << quad;
    for (size_t quad : {2u, 3u}) {
        EXPECT_EQ(ink(before, quad), 0) << quad;
        EXPECT_GT(ink(atlas->pixels, quad), 50) << quad;
    }
}

// A label coming towards the camera asks for a new pixel size every frame: snapped, it draws from a few
// atlases (each built once, beforehand when warmed) at the size it asked for.
TEST(UiFont, SnappedTextUsesAFewWarmedAtlasesAtTheSizeAskedFor) {
    Font font;
    ASSERT_TRUE(font.Load(Font::FindSystemFont(false)));
    std::set<const platform::Texture*> warmed;
    while (platform::TexturePtr t = font.WarmSnappedSize()) ASSERT_TRUE(warmed.insert(t.get()).second);
    EXPECT_GE(warmed.size(), 6u);

    const float exact = font.MeasureLine("Gate 3", 37);
    font.SetSnapping(true);
    EXPECT_NEAR(font.MeasureLine("Gate 3", 37), exact, exact * 0.01f);
    std::set<const platform::Texture*> used;
    for (float size = 6; size <= 140; size += 0.5f) {
        UiDrawList list;
        font.Draw(list, "Gate 3", size, {{0, 0}, {2000, 400}}, platform::TextAnchor::MiddleCenter,
                  Color::White());
        ASSERT_FALSE(list.batches().empty()) << size;
        for (const UiBatch& b : list.batches()) used.insert(b.texture.get());
    }
    for (const platform::Texture* t : used) EXPECT_TRUE(warmed.count(t)) << "an atlas built mid-drive";

    font.SetSnapping(false);
    UiDrawList list;
    font.Draw(list, "Gate 3", 37, {{0, 0}, {2000, 400}}, platform::TextAnchor::MiddleCenter, Color::White());
    EXPECT_FALSE(warmed.count(list.batches().front().texture.get())) << "screen text keeps its exact size";
}

}  // namespace

namespace {

struct AdsOverUi : UiScene {
    AdLayout layout;
    void SetUp() override {
        UiScene::SetUp();
        sdk::ads::HouseAds::Reset();
        router.SetAds(&layout);
    }
    void TearDown() override { sdk::ads::HouseAds::Reset(); }
    void PaintAll() {
        Paint();
        layout = PaintAds(painter.drawList(), font, sdk::ads::HouseAds::State(), 1280, 720);
    }
};

TEST_F(AdsOverUi, AFullScreenAdvertTakesThePointerAndItsCloseButtonCloses) {
    int closed = 0, clicked = 0;
    sdk::ads::HouseAds::FullScreenHooks hooks;
    hooks.onClose = [&] { ++closed; };
    hooks.onClick = [&] { ++clicked; };
    ASSERT_NE(
        sdk::ads::HouseAds::OpenFullScreen("test", sdk::ads::AdFormat::Interstitial, "Buy gold", 0, 0, hooks),
        0);
    PaintAll();
    ASSERT_TRUE(layout.fullScreen);
    Tap({640, 460});  // where the menu's button is, under the card: a click on the advert
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(clicked, 1);
    Tap({100, 100});  // outside the card: still the advert's, and does nothing
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(clicked, 1);
    Tap({1280 - 56, 720 - 56});  // the close button, top right
    EXPECT_EQ(closed, 1);
    PaintAll();
    EXPECT_FALSE(layout.fullScreen);
    Tap({640, 460});
    EXPECT_EQ(clicks, 1);  // the menu answers again
}

TEST_F(AdsOverUi, ABannerTakesTapsOnlyWhereItIs) {
    int clicked = 0;
    sdk::ads::HouseAds::ShowBanner("test", sdk::ads::AdFormat::Banner, sdk::ads::AdSlot::BottomCenter,
                                   "Cheap cars", [&] { ++clicked; });
    PaintAll();
    ASSERT_FALSE(layout.fullScreen);
    Tap({640, 20});
    EXPECT_EQ(clicked, 1);
    router.Down({640, 20});  // pressed on the banner, released on the button: neither answers
    router.Up({640, 460});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(clicks, 0);
    Tap({640, 460});
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// Controls built the usual way, from parts: a slider with a background and a fill, a field with a
// placeholder and a text child.
TEST_F(UiScene, PartsOfSlidersAndFieldsFollowTheControl) {
    GameObject* s = Child(canvas, "Music", {0, -250}, {400, 20});
    GameObject* fill = GameObject::Create("Fill", s);
    fill->AddComponent<RectTransform>()->SetStretch();
    fill->AddComponent<Image>()->color = {0, 1, 0, 1};
    Slider* music = s->AddComponent<Slider>();
    music->SetValueWithoutNotify(0.25f);

    GameObject* f = Child(canvas, "Nick", {0, 250}, {300, 50});
    f->AddComponent<Image>();
    GameObject* ph = Child(f, "Placeholder", {0, 0}, {280, 50});
    ph->AddComponent<Text>()->text = "Your name";
    GameObject* tx = Child(f, "Text", {0, 0}, {280, 50});
    tx->AddComponent<Text>()->text = "";
    InputField* nick = f->AddComponent<InputField>();
    host.StepFrames(1);

    Paint();
    Rect r;
    ASSERT_TRUE(painter.RectOf(fill, r));
    EXPECT_NEAR(r.size().x, 100, 1e-3f);  // a quarter of the track
    auto glyphsIn = [&](const Rect& box) {
        size_t n = 0;
        for (const UiBatch& b : painter.drawList().batches())
            if (b.texture)
                for (size_t i = b.first; i < b.first + b.count; ++i)
                    n += box.Contains(painter.drawList().vertices()[i].pos);
        return n / 6;
    };
    Rect fieldBox{{490, 585}, {790, 635}};
    EXPECT_EQ(glyphsIn(fieldBox), 8u);  // "Your name": the placeholder while empty

    music->SetValueWithoutNotify(1.0f);
    nick->SetText("Bo");
    Paint();
    ASSERT_TRUE(painter.RectOf(fill, r));
    EXPECT_NEAR(r.size().x, 400, 1e-3f);
    EXPECT_EQ(glyphsIn(fieldBox), 2u);  // the typed text replaces the placeholder
}

}  // namespace
