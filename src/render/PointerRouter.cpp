/*
 * Routes mouse and touch input to ads, sliders, buttons and text fields. A press picks its target,
 * moves update that target, and the release decides whether it was a click. The mouse has one hold
 * and each finger on a button has its own, so several buttons can be down at once. A button's
 * pressed flag is derived from these holds, which is why a hold is changed first and Refresh
 * called after it.
 */
#include "render/PointerRouter.h"

#include <vector>

#include "platform/EventSystem.h"
#include "platform/GameObject.h"

using namespace platform;

namespace render {

namespace {

// Hit tests may return a child such as a label, so the search climbs from there to the nearest
// ancestor with the component.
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

// An ad covers whatever lies beneath it, so a button under one is not found.
Button* PointerRouter::ButtonAt(const Vec2& p) const {
    if (ads_ && ads_->Hit(p)) return nullptr;
    return InSelfOrParents<Button>(painter_.HitTest(p));
}

bool PointerRouter::OverButton(const Vec2& p) const {
    return ButtonAt(p) != nullptr;
}

// The button stays pressed while the mouse or at least one finger holds it and is over it; lifting
// one of two fingers does not release it.
void PointerRouter::Refresh(Button* b) {
    if (!b) return;
    bool held = pressed_.button.get() == b && pressed_.over;
    for (const auto& [id, hold] : fingers_) held = held || (hold.button.get() == b && hold.over);
    b->pressed = held;
}

// Sliding off a button releases it visually but keeps the hold, so sliding back presses it again.
// A button that captures the pointer counts as held wherever the pointer goes.
void PointerRouter::Track(Hold& hold, const Vec2& p) {
    Button* b = hold.button.get();
    if (!b) return;
    b->pointerPosition = p;
    hold.over = b->capturesPointer || ButtonAt(p) == b;
    Refresh(b);
}

void PointerRouter::Move(const Vec2& p) {
    // A slider drag takes the moves before ads and hovering are looked at, so it continues when
    // the pointer leaves the slider.
    if (dragging_) {
        DragTo(p);
        return;
    }
    if (ads_ && ads_->Hit(p)) {
        SetHovered(nullptr);
        return;
    }
    Button* b = ButtonAt(p);
    SetHovered(b && b->interactable ? b : nullptr);
    Track(pressed_, p);
}

void PointerRouter::Down(const Vec2& p) {
    if (const AdLayout::Region* ad = ads_ ? ads_->Hit(p) : nullptr) {
        adPressed_ = true;
        // Copies the region so that the release can be compared with it by action and slot.
        pressedAd_ = *ad;
        overUi_ = true;
        return;
    }
    GameObject* hit = painter_.HitTest(p);
    overUi_ = hit != nullptr;
    Select(hit);
    InputField* field = InSelfOrParents<InputField>(hit);
    // A press anywhere but on a usable field passes null, which ends the current edit.
    Focus(field && field->interactable && IsInteractableInHierarchy(*field) ? field : nullptr);
    if (Slider* s = InSelfOrParents<Slider>(hit); s && s->interactable && IsInteractableInHierarchy(*s)) {
        dragging_ = s;
        DragTo(p);
        return;
    }
    if (Button* b = InSelfOrParents<Button>(hit)) {
        pressed_.button = b;
        Track(pressed_, p);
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
    Button* b = pressed_.button.get();
    // The hold is cleared before Refresh, so the flag then reflects only fingers still on the
    // button.
    pressed_ = Hold{};
    if (!b) return;
    Refresh(b);
    // A click needs the release over the same button it was pressed on.
    GameObject* hit = painter_.HitTest(p);
    if (hit && InSelfOrParents<Button>(hit) == b) PointerClick(hit);
}

void PointerRouter::FingerDown(long long id, const Vec2& p) {
    Button* b = ButtonAt(p);
    // A finger that lands off the buttons starts no hold, so later moves and the release of a new
    // id are ignored.
    if (!b) return;
    Hold& hold = fingers_[id];
    // If the id still holds another button, that one is let go and refreshed first, or it would
    // stay pressed.
    if (Button* old = hold.button.get(); old && old != b) {
        hold.button.reset();
        Refresh(old);
    }
    hold.button = b;
    Track(hold, p);
}

void PointerRouter::FingerMove(long long id, const Vec2& p) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) Track(it->second, p);
}

void PointerRouter::FingerUp(long long id, const Vec2& p) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Button* b = it->second.button.get();
    // Erased before Refresh so this finger no longer counts as holding the button.
    fingers_.erase(it);
    if (!b) return;
    Refresh(b);
    GameObject* hit = ButtonAt(p) == b ? painter_.HitTest(p) : nullptr;
    if (hit) PointerClick(hit);
}

void PointerRouter::ReleaseAll() {
    // Gathers the buttons before the holds are cleared, then resets their flags directly. No click
    // is sent.
    std::vector<Button*> held;
    if (Button* b = pressed_.button.get()) held.push_back(b);
    for (const auto& [id, hold] : fingers_)
        if (Button* b = hold.button.get()) held.push_back(b);
    pressed_ = Hold{};
    fingers_.clear();
    dragging_.reset();
    for (Button* b : held) b->pressed = false;
}

void PointerRouter::DragTo(const Vec2& p) {
    Slider* s = dragging_.get();
    Rect r;
    if (!s || !painter_.RectOf(s->gameObject(), r) || r.size().x <= 0) return;
    // A slider spanning x 100 to 300 with the pointer at 150 gets 0.25; past either end the value
    // passed lies outside 0..1.
    s->SetNormalizedValue((p.x - r.min.x) / r.size().x);
}

void PointerRouter::Focus(InputField* f) {
    InputField* old = focused_.get();
    // Pressing the field that already has focus changes nothing, so its edit goes on and the caret
    // stays put.
    if (old == f) return;
    if (old) {
        old->focused = false;
        // The old field finishes its edit before the new one takes focus with the caret at its
        // end.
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
    // Dropping the focus is what ends the edit, through EndEdit on the focused field.
    Focus(nullptr);
}

}  // namespace render
