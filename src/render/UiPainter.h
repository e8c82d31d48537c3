#pragma once
#include <vector>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "render/Font.h"
#include "render/UiDrawList.h"

namespace render {

constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;

// The rectangle a RectTransform occupies inside its parent's rectangle (both in the same units).
Rect LayoutRect(const platform::RectTransform& rt, const Rect& parent);

// Design units to window pixels: the 1280x720 design is scaled uniformly to fit the window, and
// anchors stretch over the extra room on the longer side.
struct CanvasScaler {
    float scale = 1;
    Rect designRoot;  // the window in design units
    static CanvasScaler ForWindow(int width, int height);
};

// A UI object drawn this frame, in painter's order (later ones are on top), with its pixel rectangle.
struct UiElement {
    platform::Ref<platform::GameObject> object;
    Rect rect;
    bool raycastTarget = false;  // takes pointer input (a graphic, button, slider or input field)
};

// Walks every screen-space canvas of the engine (by sorting order) and turns its UI tree into draw
// commands and a list of elements for pointer hit tests.
class UiPainter {
public:
    explicit UiPainter(Font* regular, Font* bold = nullptr)
        : regular_(regular), bold_(bold ? bold : regular) {}

    void Paint(int width, int height, double timeSeconds);
    const UiDrawList& drawList() const { return list_; }
    UiDrawList& drawList() { return list_; }
    const std::vector<UiElement>& elements() const { return elements_; }
    float scale() const { return scaler_.scale; }
    // Top-most element under a pixel position that takes pointer input, or null.
    platform::GameObject* HitTest(const Vec2& pixel) const;
    // This frame's pixel rectangle of an object, if it was drawn.
    bool RectOf(const platform::GameObject* obj, Rect& out) const;

    Font* font(bool bold) const { return bold ? bold_ : regular_; }

private:
    // The control whose parts are being painted (a slider's fill and handle, a field's text).
    struct Control {
        const platform::Slider* slider = nullptr;
        const platform::InputField* field = nullptr;
    };
    // World-space canvases: drawn where their object is in the 3D view, facing the camera, sized by
    // distance and hidden behind nearer geometry.
    void PaintWorldCanvases(int width, int height);
    void PaintObject(platform::GameObject* obj, const Rect& parentDesign, float alpha, bool raycasts,
                     const Control& owner);
    static platform::Text* FieldTextChild(const platform::InputField& f);
    void PaintCaret(Font& font, const platform::InputField& f, const Rect& px, float size, const Color& ink);
    void PaintImage(const platform::Image& img, const Rect& px, const Color& c);
    void PaintSlider(const platform::Slider& s, const Rect& px, float alpha);
    void PaintInputField(const platform::InputField& f, const Rect& px, float alpha);
    Rect ToPixels(const Rect& design) const;

    Font* regular_;
    Font* bold_;
    UiDrawList list_;
    std::vector<UiElement> elements_;
    CanvasScaler scaler_;
    double time_ = 0;
};

}  // namespace render
