#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/Math.h"

namespace platform {

// Layout of a UI element inside its parent's rectangle, in design pixels of a 1280x720 screen
// (origin bottom-left). Anchors are fractions of the parent; the size adds to the anchored span.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Convenience: a centred box of the given size at an offset from the parent's centre.
    void SetCentered(const Vec2& position, const Vec2& size) {
        anchorMin = anchorMax = {0.5f, 0.5f};
        anchoredPosition = position;
        sizeDelta = size;
    }
    // Stretch over the whole parent, inset by margin.
    void SetStretch(float margin = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {-2 * margin, -2 * margin};
    }
};

// The root of a UI tree. Higher sorting orders draw on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    // World-space canvases sit in the 3D scene (labels above objects); screen canvases cover the window.
    bool worldSpace = false;
};

// Fades and gates a UI subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Anything drawn in the UI.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    Text() { raycastTarget = false; }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    void SetFillAmount(float v) { fillAmount = math::Clamp01(v); }
};

// True when the element can take pointer input: active, enabled and not inside a group that blocks it.
bool IsInteractableInHierarchy(const Component& c);

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    // Reached by the arrow keys and d-pad (driving controls are not: the arrows steer).
    bool navigable = true;
    // Pressed by the back key (Esc, pad B) while it is the top-most one on screen.
    bool cancel = false;
    // Hover and press state, set by the window back end for drawing.
    bool hovered = false;
    bool pressed = false;
    // Where the pointer holding the button is (UI pixels, origin bottom-left), for controls that are
    // dragged: each finger reports its own, so one can steer while another holds a pedal.
    Vec2 pointerPosition{0, 0};
    // Stays pressed while the pointer that pressed it is down, wherever it moves (a steering wheel
    // is dragged well past its own edge); other buttons let go when the pointer slides off.
    bool capturesPointer = false;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The pointer's click: fires onClick only when the button is active, enabled and interactable.
    bool Click();
};

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); fires onValueChanged only when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(t)); }

private:
    float Constrain(float v) const;
    float value_ = 0.0f;
};

class InputField : public Component {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Name };
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: none
    bool interactable = true;
    bool focused = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (caret to the end) and fires onValueChanged when it changed.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    // Caret as a character index into the text (UTF-8 aware), 0..length.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int p);
    // Typing at the caret, as the keyboard does.
    void TypeText(const std::string& utf8);
    void Backspace();
    void EndEdit();
    int Length() const;

private:
    std::string text_;
    int caret_ = 0;
};

// Clicks the button on the object (or, failing that, on its nearest parent), through the same path a
// pointer uses. Returns whether a click fired.
bool PointerClick(GameObject* target);

}  // namespace platform
