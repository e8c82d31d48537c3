#pragma once
#include <cstddef>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A fixed pool of short-lived particles in world space (smoke, dust, sparks). The pool is sized once,
// so emitting and stepping allocate nothing; when it is full a new particle takes the place of the
// one nearest the end of its life. The renderer draws each system in one instanced draw.
class ParticleSystem : public Component {
public:
    enum class Blend { Alpha, Additive };
    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0, life = 1;
        float startSize = 0.5f, endSize = 1.0f;
        Color color;
    };

    Blend blend = Blend::Alpha;
    // Sparks: drawn as streaks along their velocity rather than soft round puffs.
    bool streaks = false;
    float streakSeconds = 0.04f;  // a streak's length is the distance covered in this time
    Vec3 gravity{0, 0, 0};        // m/s^2
    float drag = 0;               // fraction of the velocity lost per second
    float fadeIn = 0.1f;          // share of the life spent fading in (puffs do not pop)

    // Sizes the pool; drops the particles alive. Call before the first Emit (it defaults to 256).
    void SetCapacity(size_t capacity);
    size_t capacity() const { return pool_.size(); }
    void Emit(const Vec3& position, const Vec3& velocity, float startSize, float endSize, float life,
              const Color& color);
    // Steps every particle by dt seconds and retires those past their life.
    void Simulate(float dt);
    void Clear() { alive_ = 0; }

    size_t aliveCount() const { return alive_; }
    const Particle& particle(size_t i) const { return pool_[i]; }
    // A particle's size and opacity at its age.
    float SizeOf(const Particle& p) const;
    float AlphaOf(const Particle& p) const;

    // Systems that are active and enabled, for the renderer.
    static const std::vector<ParticleSystem*>& Active();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> pool_;
    size_t alive_ = 0;
};

}  // namespace platform
