/*
 * Flashes the colour of the Image on its own object. Play arms the effect, and Update blends from
 * base_ to shine and back.
 */
#include "garage/ShineEffect.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

using namespace platform;

void ShineEffect::Play() {
    auto* image = gameObject()->GetComponent<Image>();
    if (!image) return;
    // A replay in mid-flash must keep the old base, or the tinted colour would become permanent.
    if (!running_) base_ = image->color;
    running_ = true;
    elapsed_ = 0;
}

void ShineEffect::Update() {
    if (!running_) return;
    auto* image = gameObject()->GetComponent<Image>();
    if (!image) {
        running_ = false;
        return;
    }
    elapsed_ += static_cast<float>(Time::deltaTime());
    // A duration of zero or less finishes at once.
    const float t = duration > 0 ? elapsed_ / duration : 1;
    if (t >= 1) {
        image->color = base_;
        running_ = false;
        return;
    }
    image->color = Color::Lerp(base_, shine, std::sin(t * math::kPi));
}
