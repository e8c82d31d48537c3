#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {
class Collider;
class ParticleSystem;
class TrackMarks;
class VehicleWheel;
class VehicleController;
}  // namespace platform

// What a player's car throws off as it is driven: tyre smoke and skid marks while a wheel spins or
// slides, dust kicked up off the road at speed, a puff of dust where it lands after a jump, and sparks
// where the body hits or scrapes something. Each kind is one pooled particle system (one draw).
class CarEffects : public platform::Component {
public:
    // Smoke, dust and skid marks are only seen; the sparks of a knock come from OnCollisionEnter.
    CarEffects() { SetDrawOnly(kUpdateHook); }
    // Slip (tyre surface against the road, m/s) at which a wheel marks the road and smokes.
    static constexpr float kSkidSlip = 3.0f;
    static constexpr float kSmokeSlip = 4.5f;
    static constexpr float kDustSpeed = 14.0f;   // m/s before the wheels raise dust
    static constexpr float kLandingAir = 0.4f;   // seconds in the air that make a landing
    static constexpr float kSparkSpeed = 3.0f;   // m/s of closing speed that strikes sparks
    static constexpr float kScrapeSpeed = 4.0f;  // m/s the car must move for a held contact to spark

    platform::ParticleSystem* smoke() const { return smoke_.get(); }
    platform::ParticleSystem* dust() const { return dust_.get(); }
    platform::ParticleSystem* sparks() const { return sparks_.get(); }
    platform::TrackMarks* skids() const { return skids_.get(); }
    int landings() const { return landings_; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(platform::Collision& collision) override;
    void OnCollisionExit(platform::Collision& collision) override;

private:
    void WheelEffects(platform::VehicleController& car, const platform::Vec3& velocity, float dt);
    void Landing(bool grounded, const platform::Vec3& velocity, float dt);
    void Scrapes(const platform::Vec3& velocity, float dt);
    void SparkBurst(const platform::Vec3& at, const platform::Vec3& normal, const platform::Vec3& along,
                    int count);
    float Random();                      // 0..1
    platform::Vec3 Spread(float scale);  // each axis -scale..scale

    platform::Ref<platform::ParticleSystem> smoke_, dust_, sparks_;
    platform::Ref<platform::TrackMarks> skids_;
    std::vector<platform::VehicleWheel*> wheels_;
    std::array<float, 8> smokeDue_{}, dustDue_{};
    // Solid contacts being held (a wall scraped along), in the car's own frame.
    struct Contact {
        platform::Ref<platform::Collider> other;
        platform::Vec3 localPoint{0}, localNormal{0, 1, 0};
    };
    std::array<Contact, 4> contacts_{};
    float scrapeDue_ = 0;
    float airTime_ = 0;
    platform::Vec3 lastVelocity_{0};
    platform::Vec3 stepVelocity_{0};  // at the last fixed step: before a contact's step solved it away
    int landings_ = 0;
    uint32_t seed_ = 0x9e3779b9u;
};
