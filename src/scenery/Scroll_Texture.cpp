/*
 * Derives the offset from total game time on each fixed step, so step errors do not add up;
 * instance is the last scroller enabled.
 */
#include "scenery/Scroll_Texture.h"

#include "platform/Engine.h"

using namespace platform;

Scroll_Texture* Scroll_Texture::instance = nullptr;

void Scroll_Texture::OnEnable() {
    instance = this;
}

void Scroll_Texture::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Scroll_Texture::FixedUpdate() {
    if (!material) return;
    const float t = static_cast<float>(Time::time());
    material->SetTextureOffset("_MainTex", Vec2(t * Scroll_X, t * Scroll_Y));
}
