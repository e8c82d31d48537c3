/*
 * Moves a focus between the buttons on screen, presses them and draws a frame around the focused
 * one. The target list is rebuilt from the painter's elements on each call, and the focus is
 * checked against it before use, so a button that vanished, was disabled or got covered is not
 * pressed. The focus stays hidden until the first Move() or Press().
 */
#include "render/FocusNavigator.h"

#include <cmath>

#include "platform/EventSystem.h"
#include "platform/GameObject.h"

using namespace platform;

namespace render {

namespace {

// Climbs the parents, so a hit on a label inside a button counts as that button.
Button* ButtonOf(GameObject* g) {
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (auto* b = t->gameObject()->GetComponent<Button>()) return b;
    return nullptr;
}

const Color kFocusColor{1.0f, 0.85f, 0.2f, 1.0f};

}  // namespace

// Only the centre is tested: a panel over just an edge does not cover the button.
bool FocusNavigator::Covered(const Target& t) const {
    return ButtonOf(painter_.HitTest(t.rect.center())) != t.button;
}

std::vector<FocusNavigator::Target> FocusNavigator::OnScreen(bool navigableOnly) const {
    std::vector<Target> out;
    for (const UiElement& e : painter_.elements()) {
        GameObject* g = e.object.get();
        Button* b = g ? g->GetComponent<Button>() : nullptr;
        if (!b || !b->interactable || !IsInteractableInHierarchy(*b)) continue;
        if (navigableOnly && !b->navigable) continue;
        Target t{b, e.rect};
        if (!Covered(t)) out.push_back(t);
    }
    return out;
}

bool FocusNavigator::FocusIsValid(const std::vector<Target>& targets, Rect* rect) const {
    for (const Target& t : targets)
        if (t.button == focus_.get()) {
            if (rect) *rect = t.rect;
            return true;
        }
    return false;
}

void FocusNavigator::FocusFirst(const std::vector<Target>& targets) {
    // Reading order: the highest row first, then from the left.
    const Target* best = nullptr;
    // Tops within 1 of each other count as one row: at 100 and 100.5 the button further left wins.
    for (const Target& t : targets)
        if (!best || t.rect.max.y > best->rect.max.y + 1 ||
            (std::fabs(t.rect.max.y - best->rect.max.y) <= 1 && t.rect.min.x < best->rect.min.x))
            best = &t;
    focus_ = best ? best->button : nullptr;
    if (best) EventSystem::SetSelectedGameObject(best->button->gameObject());
}

void FocusNavigator::Move(Vec2 direction) {
    const std::vector<Target> targets = OnScreen(true);
    Rect from;
    const bool wasShown = shown_;
    shown_ = true;
    if (!FocusIsValid(targets, &from)) {
        FocusFirst(targets);
        return;
    }
    // The first move only reveals a focus that was hidden.
    if (!wasShown) return;
    // The nearest button ahead, preferring ones in line with the focus.
    const Target* best = nullptr;
    float bestScore = 0;
    for (const Target& t : targets) {
        if (t.button == focus_.get()) continue;
        const Vec2 d = t.rect.center() - from.center();
        const float along = glm::dot(d, direction);
        // Drops buttons behind or level with the focus.
        if (along <= 1) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Sideways distance counts double: moving right, a button 100 ahead scores 100, while one
        // 60 ahead and 40 aside scores 140 and loses.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    if (!best) return;
    focus_ = best->button;
    EventSystem::SetSelectedGameObject(best->button->gameObject());
}

// Returns false when it only reveals or places the focus, so a first press clicks nothing.
bool FocusNavigator::Press() {
    const std::vector<Target> targets = OnScreen(true);
    if (!shown_ || !FocusIsValid(targets)) {
        shown_ = true;
        if (!FocusIsValid(targets)) FocusFirst(targets);
        return false;
    }
    return PointerClick(focus_->gameObject());
}

bool FocusNavigator::Cancel() {
    const std::vector<Target> targets = OnScreen(false);
    // Runs backwards, so the cancel button latest in the painter's list wins, even one that is not
    // navigable.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->button->cancel) return PointerClick(it->button->gameObject());
    return false;
}

Button* FocusNavigator::focused() const {
    return shown_ ? focus_.get() : nullptr;
}

void FocusNavigator::Draw(UiDrawList& list) const {
    Rect r;
    if (!shown_ || !FocusIsValid(OnScreen(true), &r)) return;
    const float w = std::max(3.0f, 4.0f * painter_.scale());
    const Rect o{r.min - Vec2(w), r.max + Vec2(w)};
    // The first two strips span the full width and include the corners; the side strips fit
    // between them, so nothing overlaps.
    list.Quad({o.min, {o.max.x, r.min.y}}, kFocusColor);
    list.Quad({{o.min.x, r.max.y}, o.max}, kFocusColor);
    list.Quad({{o.min.x, r.min.y}, {r.min.x, r.max.y}}, kFocusColor);
    list.Quad({{r.max.x, r.min.y}, {o.max.x, r.max.y}}, kFocusColor);
}

}  // namespace render
