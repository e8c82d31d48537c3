/*
 * Offsets the element's anchoredPosition by a fading sine while remaining_ counts down from
 * duration. Shake records the rest position, Update swings around it, and Restore puts it back at
 * the end or on disable.
 */
#include "shell/UiShake.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

using namespace platform;

UiShake* UiShake::On(GameObject* go) {
    if (!go) return nullptr;
    if (auto* s = go->GetComponent<UiShake>()) return s;
    return go->AddComponent<UiShake>();
}

void UiShake::Shake() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    if (remaining_ <= 0) rest_ = rt->anchoredPosition;  // a restart keeps the first rest position
    remaining_ = duration;
}

void UiShake::Update() {
    if (remaining_ <= 0) return;
    remaining_ -= static_cast<float>(Time::unscaledDeltaTime());
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    if (remaining_ <= 0) return Restore();
    const float t = duration - remaining_;
    // Halfway through the default 0.45 s, fade is 0.5 and the swing reaches at most 5 of the 10
    // pixels.
    const float fade = remaining_ / duration;
    rt->anchoredPosition = rest_ + Vec2(amplitude * fade * std::sin(t * frequency * 6.2831853f), 0);
}

void UiShake::OnDisable() {
    // When idle, rest_ may be out of date or still zero, and writing it back would move the
    // element.
    if (remaining_ > 0) Restore();
}

void UiShake::Restore() {
    remaining_ = 0;
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->anchoredPosition = rest_;
}
