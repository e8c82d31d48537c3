/*
 * Turns the scene's canvases into a draw list and a record of where each object was painted. Paint
 * resets both, draws world-space canvases first and then the screen canvases by sorting order,
 * each through the recursive PaintObject. Layout happens in design units, and ToPixels applies the
 * scale held in scaler_, which PaintWorldCanvases replaces for each canvas and restores at the
 * end. HitTest and RectOf read the elements of the last Paint, so their answers are as old as that
 * call.
 */
#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

using namespace platform;

namespace render {

namespace {

Color Tint(const Color& a, const Color& b, float alpha) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

const Color kHoverTint{0.96f, 0.96f, 0.96f, 1};

// Point where a ray from the rect's centre at angle `a` (radians, clockwise from up) meets its border.
Vec2 RadialEdge(const Rect& r, float a) {
    Vec2 c = r.center(), h = r.size() * 0.5f;
    Vec2 d(std::sin(a), std::cos(a));
    // Distance along the ray to the vertical and to the horizontal sides; the nearer one is the
    // border. A ray almost parallel to a side gets a huge distance instead of a division by zero,
    // so straight right on a 100-wide rectangle gives 50.
    float tx = std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

}  // namespace

// Anchors are fractions of the parent, and sizeDelta is added to the span between them. In a
// 1000-wide parent, both anchors at 0.5 with sizeDelta 200 and pivot 0.5 give 400 to 600; anchors
// 0 and 1 with sizeDelta -20 give 10 to 990.
Rect LayoutRect(const RectTransform& rt, const Rect& parent) {
    Vec2 ps = parent.size();
    Vec2 amin = parent.min + rt.anchorMin * ps;
    Vec2 amax = parent.min + rt.anchorMax * ps;
    Vec2 size = (amax - amin) + rt.sizeDelta;
    Vec2 pivotPos = amin + (amax - amin) * rt.pivot + rt.anchoredPosition;
    Rect r;
    r.min = pivotPos - size * rt.pivot;
    r.max = r.min + size;
    return r;
}

// The smaller ratio wins, so the whole design area fits and the root rectangle is longer along the
// other axis. Sizes below 1 are raised to 1, which keeps the scale above zero for the divisions
// that follow.
CanvasScaler CanvasScaler::ForWindow(int width, int height) {
    CanvasScaler s;
    width = std::max(width, 1), height = std::max(height, 1);
    s.scale = std::min(width / kDesignWidth, height / kDesignHeight);
    s.designRoot = {{0, 0}, {width / s.scale, height / s.scale}};
    return s;
}

Rect UiPainter::ToPixels(const Rect& d) const {
    return {d.min * scaler_.scale, d.max * scaler_.scale};
}

// The old list and elements go before the engine check, so without an engine nothing is drawn and
// nothing can be hit.
void UiPainter::Paint(int width, int height, double timeSeconds) {
    list_.Clear();
    elements_.clear();
    scaler_ = CanvasScaler::ForWindow(width, height);
    time_ = timeSeconds;
    if (!Engine::HasInstance()) return;
    PaintWorldCanvases(width, height);
    std::vector<Canvas*> roots;
    for (Canvas* c : Engine::Get().FindObjectsOfType<Canvas>()) {
        if (c->worldSpace || !c->enabled()) continue;
        Transform* p = c->gameObject()->transform().parent();
        bool nested = false;
        for (; p && !nested; p = p->parent())
            if (p->gameObject()->GetComponent<Canvas>()) nested = true;
        // A canvas inside another is painted by its ancestor's recursion; listing it here too
        // would draw it twice.
        if (!nested) roots.push_back(c);
    }
    // Stable, so canvases of equal order keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) PaintObject(c->gameObject(), scaler_.designRoot, 1.0f, true, Control{});
}

void UiPainter::PaintWorldCanvases(int width, int height) {
    // A canvas unit is two centimetres in the world: a 28-unit label stands about half a metre tall.
    constexpr float kMetresPerUnit = 0.02f;
    const Camera* cam = Camera::main();
    if (!cam) return;
    // Kept because scaler_ is overwritten for each canvas, while the screen canvases painted next
    // need the window's scale.
    const CanvasScaler screen = scaler_;
    const Mat4 viewProj =
        cam->ProjectionMatrix(float(width) / float(std::max(height, 1))) * cam->ViewMatrix();
    const float tanHalf = std::tan(cam->fieldOfView * 0.5f * math::kDeg2Rad);
    auto snap = [this](bool on) {
        for (Font* f : {regular_, bold_})
            if (f) f->SetSnapping(on);
    };
    snap(true);
    for (Canvas* c : Engine::Get().FindObjectsOfType<Canvas>()) {
        GameObject* go = c->gameObject();
        if (!c->worldSpace || !c->enabled() || !go->activeInHierarchy()) continue;
        const Vec3 at = go->transform().position();
        const Vec4 clip = viewProj * Vec4(at, 1.0f);
        if (clip.w <= cam->nearClipPlane) continue;  // behind the camera
        const Vec3 ndc = Vec3(clip) / clip.w;
        // Tests the canvas centre only. The slack up to 1.5 keeps a canvas whose centre is just
        // outside the window but whose edge may still show.
        if (ndc.z > 1 || std::fabs(ndc.x) > 1.5f || std::fabs(ndc.y) > 1.5f) continue;
        // The view is 2 * distance * tanHalf metres high at that distance. With a 90 degree field
        // of view, 1000 pixels and 10 m, that is 50 pixels per metre, or one pixel per canvas
        // unit.
        const float pixelsPerMetre = height / (2 * clip.w * tanHalf);
        const Vec3 s = go->transform().lossyScale();
        // The floor keeps the scale above zero for a canvas scaled to nothing, since the centre is
        // divided by it next.
        scaler_.scale = std::max(pixelsPerMetre * kMetresPerUnit * s.y, 1e-3f);
        const Vec2 centre((ndc.x * 0.5f + 0.5f) * width / scaler_.scale,
                          (ndc.y * 0.5f + 0.5f) * height / scaler_.scale);
        Vec2 size(200, 100);
        if (auto* rt = go->GetComponent<RectTransform>()) size = rt->sizeDelta;
        // Maps depth from -1..1 to the 0..1 range the batches use; all that PaintObject adds for
        // this canvas carries it.
        list_.SetDepth(ndc.z * 0.5f + 0.5f);
        PaintObject(go, {centre - size * 0.5f, centre + size * 0.5f}, 1.0f, true, Control{});
    }
    list_.SetDepth(-1);
    snap(false);
    scaler_ = screen;
}

// Paints the object, then its children over it, passing down the laid-out rectangle, the opacity
// and whether the pointer may hit. An inactive object ends its whole branch.
void UiPainter::PaintObject(GameObject* obj, const Rect& parentDesign, float alpha, bool raycasts,
                            const Control& owner) {
    if (!obj->activeInHierarchy()) return;
    Rect design = parentDesign;
    // An object with a Canvas takes the rectangle it is given, as the caller has already placed
    // it.
    if (auto* rt = obj->GetComponent<RectTransform>(); rt && !obj->GetComponent<Canvas>())
        design = LayoutRect(*rt, design);
    // Parts of a slider or input field built the usual way follow the control's state, as they would
    // in a scene: the fill spans the value, the handle sits at it, the text child shows the typed text.
    const bool isFill = owner.slider && obj->name == "Fill", isHandle = owner.slider && obj->name == "Handle";
    // The layout gives the fill at full value, and the width is then cut to the value: 200 units
    // at 0.3 become 60.
    if (isFill) design.max.x = design.min.x + design.size().x * owner.slider->normalizedValue();
    if (isHandle) {
        Rect track = parentDesign;
        // Placed along the parent's rectangle, not its own; only the width comes from the handle's
        // layout.
        float x = track.min.x + track.size().x * owner.slider->normalizedValue(), hw = design.size().x / 2;
        design.min.x = x - hw, design.max.x = x + hw;
    }
    if (owner.field && obj->name == "Placeholder" && !owner.field->text().empty()) return;
    if (auto* g = obj->GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Opacities multiply down the tree, so 0.5 inside 0.5 shows at 0.25. Once a group turns
        // raycasts off, nothing below can turn them on again.
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        raycasts = raycasts && g->blocksRaycasts;
    }
    Rect px = ToPixels(design);

    Button* button = obj->GetComponent<Button>();
    Color tint = Color::White();
    if (button && button->enabled()) {
        // Disabled wins over pressed, and pressed over hovered. The tint reaches the button's own
        // Image only, not its children.
        if (!button->interactable || !IsInteractableInHierarchy(*button))
            tint = button->disabledColor;
        else if (button->pressed)
            tint = button->pressedColor;
        else if (button->hovered)
            tint = Tint(button->normalColor, kHoverTint, 1);
        else
            tint = button->normalColor;
    }

    bool target = false;
    if (auto* img = obj->GetComponent<Image>(); img && img->enabled()) {
        PaintImage(*img, px, Tint(img->color, tint, alpha));
        target = img->raycastTarget;
    }
    if (auto* slider = obj->GetComponent<Slider>(); slider && slider->enabled()) {
        // A slider with children is drawn by them, so the built-in look is only for one without
        // any.
        if (obj->transform().childCount() == 0) PaintSlider(*slider, px, alpha);
        target = true;
    }
    InputField* field = obj->GetComponent<InputField>();
    if (field && !field->enabled()) field = nullptr;
    Text* fieldText = field ? FieldTextChild(*field) : nullptr;
    if (field) {
        if (!fieldText) PaintInputField(*field, px, alpha);
        target = true;
    }
    if (auto* text = obj->GetComponent<Text>(); text && text->enabled()) {
        Font* f = font(text->bold);
        bool typed = owner.field && obj->name == "Text";
        // The field's text replaces the child's own and is drawn without wrapping, which suits a
        // caret placed by its offset along one line.
        const std::string& shown = typed ? owner.field->text() : text->text;
        float size = text->fontSize * scaler_.scale;
        if (f && f->loaded()) {
            Color ink = Tint(text->color, Color::White(), alpha);
            f->Draw(list_, shown, size, px, text->alignment, ink, !typed);
            if (typed && owner.field->focused) PaintCaret(*f, *owner.field, px, size, ink);
        }
        target = target || text->raycastTarget;
    }
    // A button that is not interactable still takes the pointer, so a click on it does not reach
    // what lies behind.
    if (button && button->enabled()) target = true;
    // Recorded even when it is no target, so RectOf can find it. Being added before the children
    // puts them later in the list, which HitTest searches from the end.
    elements_.push_back({obj, px, target && raycasts});

    // Starts empty for each object, so only direct children follow a slider or field; deeper
    // descendants do not.
    Control mine;
    if (auto* slider = obj->GetComponent<Slider>(); slider && slider->enabled()) mine.slider = slider;
    if (fieldText) mine.field = field;
    for (Transform* child : obj->transform().children())
        PaintObject(child->gameObject(), design, alpha, raycasts, mine);
}

// Looks at direct children only. A null result makes PaintObject fall back to PaintInputField.
Text* UiPainter::FieldTextChild(const InputField& f) {
    for (Transform* child : f.gameObject()->transform().children())
        if (child->gameObject()->name == "Text")
            if (Text* t = child->gameObject()->GetComponent<Text>()) return t;
    return nullptr;
}

// Visible for the first 0.55 s of each second of paint time: drawn at 3.4, not at 3.7. The width
// follows the scale but stays at least one pixel.
void UiPainter::PaintCaret(Font& font, const InputField& f, const Rect& px, float size, const Color& ink) {
    // The caret blinks about twice a second while the field has focus.
    if (std::fmod(time_, 1.0) >= 0.55) return;
    float x = px.min.x + font.CaretOffset(f.text(), f.caretPosition(), size);
    float cy = px.center().y;
    list_.Quad({{x, cy - size * 0.5f}, {x + std::max(1.0f, scaler_.scale * 2), cy + size * 0.5f}}, ink);
}

void UiPainter::PaintImage(const Image& img, const Rect& px, const Color& c) {
    TexturePtr tex = img.sprite ? img.sprite->texture : nullptr;
    if (img.type != Image::Type::Filled || img.fillAmount >= 1.0f) {
        list_.Quad(px, c, tex);
        return;
    }
    float f = math::Clamp01(img.fillAmount);
    if (f <= 0) return;
    Vec2 s = px.size();
    switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
            // The texture is cropped by the same fraction as the quad, so the picture is uncovered
            // rather than squeezed.
            list_.Quad({px.min, {px.min.x + s.x * f, px.max.y}}, c, tex, {0, 0}, {f, 1});
            break;
        case Image::FillMethod::Vertical:
            list_.Quad({px.min, {px.max.x, px.min.y + s.y * f}}, c, tex, {0, 0}, {1, f});
            break;
        case Image::FillMethod::Radial360: {
            // Clockwise from the top, as a countdown ring reads.
            float end = f * 2 * math::kPi;
            std::vector<float> angles;
            const int steps = 64;
            for (int i = 0; i <= steps; ++i) angles.push_back(end * i / steps);
            // The corners, so the filled area keeps the rectangle's shape.
            float a = std::atan2(s.x, s.y);
            for (float corner : {a, math::kPi - a, math::kPi + a, 2 * math::kPi - a})
                if (corner < end) angles.push_back(corner);
            std::sort(angles.begin(), angles.end());
            auto uvOf = [&](Vec2 p) { return (p - px.min) / glm::max(s, Vec2(1e-6f)); };
            UiVertex centre{px.center(), {0.5f, 0.5f}, c};
            for (size_t i = 1; i < angles.size(); ++i) {
                Vec2 a = RadialEdge(px, angles[i - 1]), b = RadialEdge(px, angles[i]);
                // The later angle comes first, as the sweep is clockwise and Quad's triangles run
                // counter-clockwise.
                list_.Triangle(centre, {b, uvOf(b), c}, {a, uvOf(a), c}, tex);
            }
            break;
        }
    }
}

// Drawn back to front: track, filled part, handle. At 40 pixels high the track is 12 thick and the
// handle a square of 36, which reaches 18 past the end at full value.
void UiPainter::PaintSlider(const Slider& s, const Rect& px, float alpha) {
    float t = s.normalizedValue();
    float h = px.size().y;
    float cy = px.center().y;
    Rect track{{px.min.x, cy - h * 0.15f}, {px.max.x, cy + h * 0.15f}};
    list_.Quad(track, {0.15f, 0.15f, 0.18f, 0.85f * alpha});
    float x = px.min.x + px.size().x * t;
    list_.Quad({track.min, {x, track.max.y}}, {0.25f, 0.65f, 1.0f, alpha});
    float hs = std::max(h * 0.45f, 6.0f);
    list_.Quad({{x - hs, cy - hs}, {x + hs, cy + hs}}, {1, 1, 1, alpha});
}

void UiPainter::PaintInputField(const InputField& f, const Rect& px, float alpha) {
    // With an Image component the background is left to PaintImage; a second quad here would hide
    // it.
    if (!f.gameObject()->GetComponent<Image>()) list_.Quad(px, {0.95f, 0.95f, 0.95f, alpha});
    Font* font = regular_;
    if (!font || !font->loaded()) return;
    // Text takes 55 % of the height up to 28 design units: at scale 1, a 40-pixel field gives 22
    // and a 60-pixel one stops at 28.
    float size = std::min(px.size().y * 0.55f, 28.0f * scaler_.scale);
    float pad = 10.0f * scaler_.scale;
    Rect inner{{px.min.x + pad, px.min.y}, {px.max.x - pad, px.max.y}};
    Color ink{0.1f, 0.1f, 0.12f, alpha};
    font->Draw(list_, f.text(), size, inner, TextAnchor::MiddleLeft, ink, false);
    // Gets the padded rectangle the text was drawn in, so the offset counts from the same left
    // edge.
    if (f.focused) PaintCaret(*font, f, inner, size, ink);
}

// Runs from the last painted element back, so the topmost one wins. An object gone or deactivated
// since the paint is passed over, and the search goes on beneath it.
GameObject* UiPainter::HitTest(const Vec2& pixel) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (it->raycastTarget && it->rect.Contains(pixel))
            if (GameObject* g = it->object.get(); g && g->activeInHierarchy()) return g;
    return nullptr;
}

// Gives window pixels, and leaves out unchanged when the object was not painted.
bool UiPainter::RectOf(const GameObject* obj, Rect& out) const {
    for (const UiElement& e : elements_)
        if (e.object.get() == obj) {
            out = e.rect;
            return true;
        }
    return false;
}

}  // namespace render
