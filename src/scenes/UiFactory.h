#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/UI.h"

// Small builders for the screens' UI trees, so every scene builder lays out controls the same way.
// Positions are design pixels of a 1280x720 screen.
namespace ui {

struct Rect {
    platform::Vec2 anchorMin{0.5f, 0.5f};
    platform::Vec2 anchorMax{0.5f, 0.5f};
    platform::Vec2 position{0, 0};
    platform::Vec2 size{100, 100};
    platform::Vec2 pivot{0.5f, 0.5f};

    // A box of the given size centred at an offset from the parent's centre.
    static Rect Centered(float x, float y, float w, float h) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
    }
    // A box anchored at a fraction of the parent (0,0 bottom-left, 1,1 top-right), offset and sized.
    static Rect Anchored(float ax, float ay, float x, float y, float w, float h) {
        return {{ax, ay}, {ax, ay}, {x, y}, {w, h}};
    }
    static Rect Stretch(float margin = 0) { return {{0, 0}, {1, 1}, {0, 0}, {-2 * margin, -2 * margin}}; }
};

// Colours of the game's interface.
namespace colors {
constexpr platform::Color Backdrop{0.05f, 0.07f, 0.11f, 0.92f};
// Opaque: dialogs stack (the demo note opens over the privacy panel) and must not show each other's texts.
constexpr platform::Color Panel{0.11f, 0.14f, 0.2f, 1.0f};
constexpr platform::Color Accent{0.98f, 0.62f, 0.1f, 1.0f};
constexpr platform::Color Button{0.2f, 0.45f, 0.85f, 1.0f};
constexpr platform::Color ButtonDark{0.22f, 0.25f, 0.32f, 1.0f};
constexpr platform::Color Good{0.2f, 0.72f, 0.35f, 1.0f};
constexpr platform::Color Bad{0.85f, 0.22f, 0.2f, 1.0f};
constexpr platform::Color TextLight{0.96f, 0.97f, 1.0f, 1.0f};
constexpr platform::Color TextDim{0.7f, 0.74f, 0.82f, 1.0f};
}  // namespace colors

platform::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
platform::GameObject* Node(platform::GameObject* parent, const std::string& name, const Rect& rect);
platform::Image* Panel(platform::GameObject* parent, const std::string& name, const Rect& rect,
                       const platform::Color& color = colors::Panel);
platform::Text* Label(platform::GameObject* parent, const std::string& name, const std::string& text,
                      const Rect& rect, int fontSize = 28, const platform::Color& color = colors::TextLight,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
// A button with a background image and a child "Text" label (empty label: no child).
platform::Button* Button(platform::GameObject* parent, const std::string& name, const std::string& label,
                         const Rect& rect, const platform::Color& color = colors::Button, int fontSize = 26);
// A horizontal slider with "Background" and "Fill" images.
platform::Slider* Slider(platform::GameObject* parent, const std::string& name, const Rect& rect,
                         float min = 0, float max = 1, float value = 0);
platform::InputField* InputField(platform::GameObject* parent, const std::string& name, const Rect& rect,
                                 const std::string& placeholder = "");
platform::RectTransform* SetRect(platform::GameObject* obj, const Rect& rect);

}  // namespace ui
