/*
 * Turns the car's wheel and body physics into particles and tyre marks. Awake builds the emitters
 * as children of the car, and Update then drives wheels, landing and scrapes in that order.
 * FixedUpdate samples velocity for the collision handler, which fires a burst at once and records
 * the contact; Scrapes reads those records for as long as they are held. Continuous effects add
 * rate times dt to a due counter, so their output follows time rather than frame count.
 */
#include "props/CarEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/TrackMarks.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace {
ParticleSystem* System(GameObject* car, const char* name, size_t capacity) {
    auto* ps = GameObject::Create(name, car)->AddComponent<ParticleSystem>();
    ps->SetCapacity(capacity);
    return ps;
}
// Along the ground: v with its part along the normal taken out.
Vec3 Flatten(const Vec3& v, const Vec3& n) {
    return v - n * glm::dot(v, n);
}
}  // namespace

void CarEffects::Awake() {
    ParticleSystem* smoke = System(gameObject(), "TyreSmoke", 256);
    smoke->drag = 1.2f;
    smoke->gravity = Vec3(0, 0.6f, 0);  // warm smoke drifts up
    smoke->fadeIn = 0.15f;
    ParticleSystem* dust = System(gameObject(), "RoadDust", 256);
    dust->drag = 1.8f;
    dust->gravity = Vec3(0, 0.15f, 0);
    dust->fadeIn = 0.2f;
    ParticleSystem* sparks = System(gameObject(), "Sparks", 192);
    sparks->blend = ParticleSystem::Blend::Additive;
    sparks->streaks = true;
    sparks->gravity = Vec3(0, -9.81f, 0);
    sparks->drag = 0.6f;
    sparks->fadeIn = 0;
    auto* skids = GameObject::Create("SkidMarks", gameObject())->AddComponent<TrackMarks>();
    // The second argument equals the wheel limit in WheelEffects, whose indexes 0 to 7 are passed
    // to Lift and Extend.
    skids->SetCapacity(768, smokeDue_.size());
    smoke_ = smoke, dust_ = dust, sparks_ = sparks, skids_ = skids;
}

// A xorshift step: seed_ must never be zero, or it would stay zero. The upper 24 bits scaled by
// 2^-24 fit a float exactly, so the result can be 0 but stays below 1.
float CarEffects::Random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_ >> 8) * (1.0f / 16777216.0f);
}

Vec3 CarEffects::Spread(float scale) {
    return Vec3(Random() * 2 - 1, Random() * 2 - 1, Random() * 2 - 1) * scale;
}

void CarEffects::FixedUpdate() {
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) stepVelocity_ = body->velocity();
}

void CarEffects::Update() {
    auto* car = gameObject()->GetComponent<VehicleController>();
    auto* body = gameObject()->GetComponent<Rigidbody>();
    const float dt = static_cast<float>(Time::deltaTime());
    // When dt is zero, air time and lastVelocity_ keep their values until time moves again.
    if (!car || !body || !smoke_ || !(dt > 0)) return;
    const Vec3 velocity = body->velocity();
    car->CollectWheels(wheels_);
    WheelEffects(*car, velocity, dt);
    Landing(car->isGrounded(), velocity, dt);
    Scrapes(velocity, dt);
    // Must come after Landing, which needs the fall speed of the frame before touchdown; the
    // current velocity may already have lost it to the ground.
    lastVelocity_ = velocity;
}

void CarEffects::WheelEffects(VehicleController& car, const Vec3& velocity, float dt) {
    const float speed = glm::length(velocity);
    const Vec3 side = car.transform().right();
    for (size_t i = 0; i < wheels_.size() && i < smokeDue_.size(); ++i) {
        VehicleWheel* w = wheels_[i];
        if (!w->isGrounded()) {
            skids_->Lift(i);
            // Smoke and dust are skipped too, and their due fractions wait for the wheel to touch
            // down.
            continue;
        }
        const Vec3 at = w->contactPoint(), up = w->contactNormal();
        // Lengthways 3 and sideways 4 combine to a slip of 5, enough for both marks and smoke.
        const float slip = std::hypot(w->longitudinalSlip(), w->lateralSlip());
        if (slip > kSkidSlip) {
            Vec3 across = Flatten(side, up);
            // With the car on its side, the flattened axis can be almost zero, and normalizing it
            // would give garbage.
            if (glm::length(across) > 1e-3f) across = glm::normalize(across);
            // Opacity sits at 0.3 up to a slip of 4.8 and levels off at 0.85 from 8.1.
            const float opacity = std::clamp((slip - kSkidSlip) / 6.0f, 0.3f, 0.85f);
            skids_->Extend(i, at, across, up, w->radius * 0.34f, opacity);
        } else {
            skids_->Lift(i);
        }
        if (slip > kSmokeSlip) {
            const float strength = std::min((slip - kSmokeSlip) / 8.0f, 1.0f);
            // The remainder carries over: at full strength, 28 puffs a second, a 0.05 s frame adds
            // 1.4, so from zero one is emitted and 0.4 kept.
            for (smokeDue_[i] += dt * (6.0f + 22.0f * strength); smokeDue_[i] >= 1; smokeDue_[i] -= 1) {
                const Vec3 drift = velocity * 0.25f + up * (0.6f + Random()) + Spread(0.8f);
                const float grey = 0.82f + Random() * 0.1f;
                smoke_->Emit(at + up * 0.3f + Spread(0.15f), drift, 0.15f + 0.1f * Random(),
                             0.6f + 0.35f * Random(), 1.2f + 0.6f * Random(),
                             Color(grey, grey, grey + 0.02f, 0.2f + 0.25f * strength));
            }
        }
        // Dust off the road behind the rear tyres at speed: it hangs where it was raised.
        if (!car.IsFrontWheel(w) && speed > kDustSpeed) {
            // At 29 m/s strength is 0.5, giving 3 puffs a second per rear wheel; it peaks at 44
            // m/s.
            const float strength = std::min((speed - kDustSpeed) / 30.0f, 1.0f);
            for (dustDue_[i] += dt * 6.0f * strength; dustDue_[i] >= 1; dustDue_[i] -= 1)
                dust_->Emit(at + up * 0.1f + Spread(0.1f), velocity * 0.1f + up * 0.4f + Spread(0.4f), 0.1f,
                            0.4f + 0.2f * Random(), 0.6f + 0.3f * Random(),
                            Color(0.74f, 0.68f, 0.58f, 0.08f + 0.1f * strength));
        }
    }
}

// Time off the ground builds up until the first grounded frame, which counts as one landing if it
// reached kLandingAir. Shorter hops only reset the timer.
void CarEffects::Landing(bool grounded, const Vec3& velocity, float dt) {
    if (!grounded) {
        airTime_ += dt;
        return;
    }
    if (airTime_ >= kLandingAir) {
        // The harder the landing, the bigger the puff.
        const float hit = std::clamp(-lastVelocity_.y / 12.0f, 0.3f, 1.0f);
        ++landings_;
        for (VehicleWheel* w : wheels_) {
            if (!w->isGrounded()) continue;
            const Vec3 at = w->contactPoint(), up = w->contactNormal();
            // Falling at 6 m/s gives a hit of 0.5 and 11 puffs for each grounded wheel.
            const int count = int(6 + 10 * hit);
            for (int k = 0; k < count; ++k) {
                Vec3 out = Flatten(Spread(1.0f), up);
                // A random vector close to the normal flattens to nearly nothing, so a fixed
                // direction stands in for it.
                out = glm::length(out) > 1e-3f ? glm::normalize(out) : Vec3(1, 0, 0);
                dust_->Emit(at + up * 0.4f + out * 0.3f,
                            velocity * 0.3f + out * (2.5f + 3.5f * hit * Random()) + up * (0.6f + Random()),
                            0.25f, 0.8f + 0.6f * hit, 0.9f + 0.5f * Random(),
                            Color(0.80f, 0.75f, 0.66f, 0.3f + 0.2f * hit));
            }
        }
    }
    airTime_ = 0;
}

// along is a velocity, not a direction: each spark takes 40 to 90 percent of it. normal should be
// unit length, as it is scaled straight to 1 to 4 m/s.
void CarEffects::SparkBurst(const Vec3& at, const Vec3& normal, const Vec3& along, int count) {
    for (int k = 0; k < count; ++k) {
        // Thrown forward along the scrape and off the surface.
        const Vec3 v = along * (0.4f + 0.5f * Random()) + normal * (1.0f + 3.0f * Random()) + Spread(2.5f);
        // One draw sets both green and blue, keeping the colours between orange and pale yellow.
        const float heat = Random();
        sparks_->Emit(at + Spread(0.05f), v, 0.018f, 0.01f, 0.25f + 0.35f * Random(),
                      Color(1.0f, 0.55f + 0.35f * heat, 0.15f + 0.3f * heat, 1.0f));
    }
}

void CarEffects::OnCollisionEnter(Collision& collision) {
    if (!sparks_) return;
    const Vec3 n = glm::length(collision.normal) > 1e-3f ? glm::normalize(collision.normal) : Vec3(0, 1, 0);
    // The contact is reported after the step that solved it, when the car has already stopped: the
    // speed it came in with is the one it had a step before. The normal points from the surface to us.
    const float closing = std::max(glm::length(collision.relativeVelocity), -glm::dot(stepVelocity_, n));
    if (closing > kSparkSpeed) {
        const Vec3 along = Flatten(stepVelocity_, n);
        // A closing speed of 5 gives 18 sparks; the cap of 48 is reached at 20.
        SparkBurst(collision.point, n, along, std::min(8 + int(closing * 2), 48));
    }
    // Held contacts keep sparking while the car slides along them.
    for (Contact& c : contacts_) {
        // Takes the first slot that is free or already this collider's. If others hold all four,
        // the hit gets its burst but no lasting scrape.
        if (c.other && c.other.get() != collision.collider) continue;
        c.other = collision.collider;
        c.localPoint = transform().InverseTransformPoint(collision.point);
        c.localNormal = transform().InverseTransformDirection(n);
        break;
    }
}

void CarEffects::OnCollisionExit(Collision& collision) {
    // Clears every match, since a collider hit again after an earlier slot came free can be
    // recorded twice.
    for (Contact& c : contacts_)
        if (c.other.get() == collision.collider) c = Contact{};
}

void CarEffects::Scrapes(const Vec3& velocity, float dt) {
    const float speed = glm::length(velocity);
    bool any = false;
    for (const Contact& c : contacts_) any |= bool(c.other);
    if (!any || speed < kScrapeSpeed) {
        // Drops the leftover fraction so the next scrape starts from zero.
        scrapeDue_ = 0;
        return;
    }
    // The rate is 3 a second per m/s, capped at 60 from 20 m/s. Each count gives one spark to
    // every held contact, so two walls double the total.
    for (scrapeDue_ += dt * std::min(speed * 3.0f, 60.0f); scrapeDue_ >= 1; scrapeDue_ -= 1)
        for (const Contact& c : contacts_)
            if (c.other)
                SparkBurst(transform().TransformPoint(c.localPoint),
                           transform().TransformDirection(c.localNormal), velocity * 0.6f, 1);
}
