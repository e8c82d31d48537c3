#pragma once
#include "CityFixture.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody.h"

// Holds the car at a steady speed along its heading, engine off, so the dashboard reads a known figure.
class HoldSpeed : public platform::Component {
public:
    float kmh = 0;
    void FixedUpdate() override {
        auto* rb = gameObject()->GetComponent<platform::Rigidbody>();
        if (!rb || rb->isKinematic()) return;
        platform::Vec3 v = transform().forward() * (kmh / 3.6f);
        rb->SetVelocity(platform::Vec3(v.x, rb->velocity().y, v.z));
    }
};

// Free roam with the traffic and pedestrians away, the engine started.
class CityJobsTest : public CityTest {
protected:
    platform::GameObject* Drive() {
        EXPECT_TRUE(StartCity(false));
        city()->PadestriansParent->SetActive(false);
        city()->TransficSpawner->SetActive(false);
        EXPECT_TRUE(host->Click("EngineStart_Btn"));
        host->StepFrames(2);
        return city()->currentPlayer.get();
    }
    // Puts the car `back` metres before a point, facing along `heading`, moving at kmh.
    platform::GameObject* Approach(const platform::Vec3& point, float heading, float back, float kmh) {
        platform::GameObject* car = city()->currentPlayer.get();
        platform::Quat rot = platform::math::Euler(0, heading, 0);
        platform::Vec3 at = point - rot * platform::Vec3(0, 0, back);
        at.y = 0.3f;
        auto* rb = car->GetComponent<platform::Rigidbody>();
        rb->SetVelocity(platform::Vec3(0));
        car->transform().SetPositionAndRotation(at, rot);
        auto* hold = car->GetComponent<HoldSpeed>();
        if (!hold) hold = car->AddComponent<HoldSpeed>();
        hold->kmh = kmh;
        return car;
    }
    int Cash() const { return host->PrefInt(ProfileKeys::TotalCash); }
};
