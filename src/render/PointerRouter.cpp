#include "render/PointerRouter.h"

#include "platform/EventSystem.h"
#include "platform/GameObject.h"

using namespace platform;

namespace render {

namespace {

template <typename T>
T* InSelfOrParents(GameObject* g) {
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace

void PointerRouter::SetHovered(Button* b) {
    if (hovered_.get() == b) return;
    if (Button* old = hovered_.get()) old->hovered = false;
    hovered_ = b;
    if (b) b->hovered = true;
}

void PointerRouter::Move(const Vec2& p) {
    if (dragging_) {
        DragTo(p);
        return;
    }
    if (ads_ && ads_->Hit(p)) {
        SetHovered(nullptr);
        return;
    }
    Button* b = InSelfOrParents<Button>(painter_.HitTest(p));
    SetHovered(b && b->interactable ? b : nullptr);
    if (Button* pb = pressed_.get()) pb->pressed = (b == pb);
}

void PointerRouter::Down(const Vec2& p) {
    if (const AdLayout::Region* ad = ads_ ? ads_->Hit(p) : nullptr) {
        adPressed_ = true;
        pressedAd_ = *ad;
        overUi_ = true;
        return;
    }
    GameObject* hit = painter_.HitTest(p);
    overUi_ = hit != nullptr;
    Select(hit);
    InputField* field = InSelfOrParents<InputField>(hit);
    Focus(field && field->interactable && IsInteractableInHierarchy(*field) ? field : nullptr);
    if (Slider* s = InSelfOrParents<Slider>(hit); s && s->interactable && IsInteractableInHierarchy(*s)) {
        dragging_ = s;
        DragTo(p);
        return;
    }
    if (Button* b = InSelfOrParents<Button>(hit)) {
        pressed_ = b;
        b->pressed = true;
        SetHovered(b);
    }
}

void PointerRouter::Select(GameObject* hit) {
    // A press selects the control under it; one on the 3D view or a plain panel selects nothing.
    Component* control = InSelfOrParents<Button>(hit);
    if (!control) control = InSelfOrParents<Slider>(hit);
    if (!control) control = InSelfOrParents<InputField>(hit);
    EventSystem::SetSelectedGameObject(control ? control->gameObject() : nullptr);
}

void PointerRouter::Up(const Vec2& p) {
    if (adPressed_) {
        adPressed_ = false;
        const AdLayout::Region* ad = ads_ ? ads_->Hit(p) : nullptr;
        if (ad && ad->action == pressedAd_.action && ad->slot == pressedAd_.slot) ActivateAd(*ad);
        return;
    }
    dragging_.reset();
    Button* b = pressed_.get();
    pressed_.reset();
    if (!b) return;
    b->pressed = false;
    // A click needs the release over the same button it was pressed on.
    GameObject* hit = painter_.HitTest(p);
    if (hit && InSelfOrParents<Button>(hit) == b) PointerClick(hit);
}

void PointerRouter::DragTo(const Vec2& p) {
    Slider* s = dragging_.get();
    Rect r;
    if (!s || !painter_.RectOf(s->gameObject(), r) || r.size().x <= 0) return;
    s->SetNormalizedValue((p.x - r.min.x) / r.size().x);
}

void PointerRouter::Focus(InputField* f) {
    InputField* old = focused_.get();
    if (old == f) return;
    if (old) {
        old->focused = false;
        old->EndEdit();
    }
    focused_ = f;
    if (f) {
        f->focused = true;
        f->SetCaretPosition(f->Length());
    }
}

void PointerRouter::TypeText(const std::string& utf8) {
    if (InputField* f = focused_.get()) f->TypeText(utf8);
}

void PointerRouter::Backspace() {
    if (InputField* f = focused_.get()) f->Backspace();
}

void PointerRouter::MoveCaret(int delta) {
    if (InputField* f = focused_.get()) f->SetCaretPosition(f->caretPosition() + delta);
}

void PointerRouter::Submit() {
    Focus(nullptr);
}

}  // namespace render
