#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "garage/CarBuilder.h"
#include "garage/CatalogueLoader.h"
#include "missions/VehicleTuning.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "platform/vehicle/VehicleBlueprint.h"
#include "platform/vehicle/VehicleController.h"

namespace physics_test {
using namespace platform;

// The cars as the game ships them: content/garage/cars.json, read by the game's own loader.
inline const CatalogueEntries& Shipped() {
    static const CatalogueEntries catalogue = [] {
        CatalogueEntries c;
        std::string error;
        EXPECT_TRUE(CatalogueLoader::Load(CatalogueLoader::ContentDir(), c, error)) << error;
        return c;
    }();
    return catalogue;
}

// One engine per test, stepped one fixed step per frame.
struct World {
    std::unique_ptr<Engine> engine;
    double dt;
    explicit World(double fixedDt = 0.02) : dt(fixedDt) {
        EngineConfig cfg;
        cfg.fixedDeltaTime = fixedDt;
        engine = std::make_unique<Engine>(cfg);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    void Seconds(double s) { Steps(static_cast<int>(s / dt + 0.5)); }
    GameObject* Ground(float size = 2000.0f) {
        GameObject* g = GameObject::Create("Ground");
        auto* box = g->AddComponent<BoxCollider>();
        box->size = Vec3(size, 1, size);
        box->center = Vec3(0, -0.5f, 0);
        return g;
    }
    // A car standing on the ground at p, facing +z, driven by script.
    VehicleController* Car(const Vec3& p, std::function<VehicleInput(int)> script = nullptr,
                           const VehicleBlueprint& bp = {}) {
        GameObject* car = bp.Build();
        car->transform().SetPosition(p);
        auto* vc = car->GetComponent<VehicleController>();
        if (script) car->AddComponent<ScriptedDriver>()->script = std::move(script);
        return vc;
    }
    // Shipped car `index`, physics only, with the stunt scene's set-up from its shipped record.
    VehicleController* ShippedCar(size_t index, const Vec3& p,
                                  std::function<VehicleInput(int)> script = nullptr) {
        const CarEntry& entry = Shipped().cars.at(index);
        GameObject* car = CarBuilder::BuildChassis(entry);
        car->transform().SetPosition(p);
        auto* vc = car->GetComponent<VehicleController>();
        VehicleTuning::ApplyDrivingSettings(*vc, &entry.record);
        if (script) car->AddComponent<ScriptedDriver>()->script = std::move(script);
        return vc;
    }
};

inline VehicleInput Throttle(float t, float steer = 0) {
    VehicleInput in;
    in.throttle = t;
    in.steer = steer;
    return in;
}

}  // namespace physics_test
