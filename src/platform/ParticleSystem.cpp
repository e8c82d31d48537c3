/*
 * Keeps the live particles packed in slots 0 to alive_ - 1, so stepping stops at that count.
 * Enabling a system puts it on one shared list, Emit fills slots and wakes the update hook, and
 * Update steps the particles, then idles the hook once none are left.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Active() {
    return Registry();
}

void ParticleSystem::OnEnable() {
    if (pool_.empty()) SetCapacity(256);
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(Registry(), this);
}

void ParticleSystem::SetCapacity(size_t capacity) {
    pool_.assign(std::max<size_t>(capacity, 1), Particle{});
    alive_ = 0;
}

void ParticleSystem::Emit(const Vec3& position, const Vec3& velocity, float startSize, float endSize,
                          float life, const Color& color) {
    if (pool_.empty()) SetCapacity(256);
    // Written this way round it turns away NaN too. A stored life is therefore above zero, which
    // the divisions by life below rely on.
    if (!(life > 0)) return;
    size_t slot = alive_;
    if (alive_ < pool_.size()) {
        ++alive_;
    } else {
        // Full: the one nearest the end of its life gives way (a scan of a few hundred floats).
        float most = -1;
        // Compares the share of life spent, not seconds left: 1.8 s of 2 s (0.9) gives way before
        // 0.5 s of 0.6 s (0.83).
        for (size_t i = 0; i < pool_.size(); ++i) {
            float spent = pool_[i].age / pool_[i].life;
            if (spent > most) most = spent, slot = i;
        }
    }
    pool_[slot] = {position, velocity, 0.0f, life, startSize, endSize, color};
    SetHooksIdle(kUpdateHook, false);
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;
    // Clamped so strong drag stops a particle instead of reversing it: drag 3 with dt 0.5 gives
    // -0.5, which becomes 0.
    const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    for (size_t i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // Swap the last live one in; the order of particles does not matter to the picture.
            p = pool_[--alive_];
            // i stays put, so the particle just swapped in is stepped this frame too.
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    return p.startSize + (p.endSize - p.startSize) * t;
}

float ParticleSystem::AlphaOf(const Particle& p) const {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    float in = fadeIn > 0 ? std::min(t / fadeIn, 1.0f) : 1.0f;
    // With fadeIn 0.1, t = 0.05 gives 0.5 * 0.95, so 0.475 of the colour's alpha.
    return p.color.a * in * (1.0f - t);
}

void ParticleSystem::Update() {
    Simulate(static_cast<float>(Time::deltaTime()));
    if (alive_ == 0) SetHooksIdle(kUpdateHook, true);  // until the next Emit
}

}  // namespace platform
