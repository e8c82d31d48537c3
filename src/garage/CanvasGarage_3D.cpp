#include "garage/CanvasGarage_3D.h"

#include "platform/GameObject.h"

using namespace platform;

void CanvasGarage_3D::Start() {
    if (!target) return;
    rect_ = gameObject()->GetComponent<RectTransform>();
    image_ = gameObject()->GetComponent<Image>();
}

void CanvasGarage_3D::Update() {
    if (!target || !camera) return;
    if (!rect_) rect_ = gameObject()->GetComponent<RectTransform>();
    if (!rect_) return;
    const Vec3 p = camera->WorldToScreenPoint(target->transform().position());
    // Screen pixels from the bottom-left, as the design screen lays out a marker anchored there.
    rect_->anchorMin = rect_->anchorMax = Vec2(0, 0);
    rect_->anchoredPosition = Vec2(p.x, p.y);
}
