/*
 * Builds the screens' UI trees from engine objects, one small function per kind of control. Node
 * is the base of the child controls: it creates an object under a parent and passes it to SetRect,
 * and the other builders then add their components to it. Composite controls make their inner
 * parts with Panel and Label. Nothing is remembered between calls; the caller gets back the
 * component to wire up, or the bare object from Canvas and Node.
 */
#include "scenes/UiFactory.h"

using namespace platform;

namespace ui {

RectTransform* SetRect(GameObject* obj, const Rect& rect) {
    // Reuses a transform that is already there, so SetRect can also move an object built earlier.
    auto* rt = obj->GetComponent<RectTransform>();
    if (!rt) rt = obj->AddComponent<RectTransform>();
    rt->anchorMin = rect.anchorMin;
    rt->anchorMax = rect.anchorMax;
    rt->anchoredPosition = rect.position;
    rt->sizeDelta = rect.size;
    rt->pivot = rect.pivot;
    return rt;
}

GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
    SetRect(go, Rect::Stretch());
    return go;
}

GameObject* Node(GameObject* parent, const std::string& name, const Rect& rect) {
    GameObject* go = GameObject::Create(name, parent);
    SetRect(go, rect);
    return go;
}

Image* Panel(GameObject* parent, const std::string& name, const Rect& rect, const Color& color) {
    GameObject* go = Node(parent, name, rect);
    auto* img = go->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, const Rect& rect,
            int fontSize, const Color& color, TextAnchor alignment) {
    GameObject* go = Node(parent, name, rect);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

// The name matters here: "Back" is matched case-sensitively anywhere in it, so renaming a button
// can change whether it answers the back key.
platform::Button* Button(GameObject* parent, const std::string& name, const std::string& label,
                         const Rect& rect, const Color& color, int fontSize) {
    GameObject* go = Node(parent, name, rect);
    go->AddComponent<Image>()->color = color;
    auto* b = go->AddComponent<platform::Button>();
    // Every back button answers the back key.
    b->cancel = name.find("Back") != std::string::npos;
    // A margin of 4 becomes a size of -8 on both axes, which leaves 4 free on every side of the
    // label.
    if (!label.empty()) Label(go, "Text", label, Rect::Stretch(4), fontSize);
    return b;
}

platform::Slider* Slider(GameObject* parent, const std::string& name, const Rect& rect, float min, float max,
                         float value) {
    GameObject* go = Node(parent, name, rect);
    Panel(go, "Background", Rect::Stretch(), Color(0.15f, 0.17f, 0.22f, 1));
    Image* fill = Panel(go, "Fill", Rect::Stretch(2), colors::Accent);
    fill->raycastTarget = false;
    auto* s = go->AddComponent<platform::Slider>();
    // The range goes in first, so the starting value is not set against the default range.
    s->minValue = min;
    s->maxValue = max;
    s->SetValueWithoutNotify(value);
    return s;
}

platform::InputField* InputField(GameObject* parent, const std::string& name, const Rect& rect,
                                 const std::string& placeholder) {
    GameObject* go = Node(parent, name, rect);
    go->AddComponent<Image>()->color = Color(0.92f, 0.93f, 0.96f, 1);
    Label(go, "Placeholder", placeholder, Rect::Stretch(8), 24, Color(0.45f, 0.47f, 0.52f, 1),
          TextAnchor::MiddleLeft);
    Label(go, "Text", "", Rect::Stretch(8), 24, Color(0.08f, 0.09f, 0.12f, 1), TextAnchor::MiddleLeft);
    return go->AddComponent<platform::InputField>();
}

}  // namespace ui
