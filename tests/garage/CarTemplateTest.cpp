/*
 * Sets every catalogue car on one flat ground in a single engine and runs them together, first
 * without throttle to check their stance, then at full throttle to check that they drive. The
 * script added to each car switches phase by its step number, which has to agree with the two
 * stepping loops.
 */
#include <gtest/gtest.h>

#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/Data_Info_Handler.h"
#include "garage/VehicleDataManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "support/TempDir.h"

using namespace platform;

// Every shipped car, once its wheel pass has fitted the catalogue rims, stands on its four wheels and drives.
TEST(CarTemplate, EveryShippedCarStandsOnItsWheelsAndDrives) {
    testing_support::TempDir dir;
    EngineConfig config;
    config.dataDir = dir.str();
    Engine engine(config);
    // Capturing starts before the catalogue is built, so the check at the end covers the build as
    // well as the driving.
    LogCapture log;
    ASSERT_NE(CatalogueHolder::Build(CatalogueLoader::ContentDir()), nullptr);
    GameObject* ground = GameObject::Create("Ground");
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = Vec3(4000, 1, 4000);
    box->center = Vec3(0, -0.5f, 0);

    const auto& cars = Data_Info_Handler::instance->garageData->Cars;
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        // Cars stand 10 apart along x and drive along z, so their lanes run side by side.
        GameObject* car = GameObject::Instantiate(cars[i], Vec3(float(i) * 10, 0.05f, 0), Quat(1, 0, 0, 0));
        ASSERT_NE(car, nullptr);
        auto* manager = car->GetComponent<VehicleDataManager>();
        ASSERT_EQ(manager->wheels.size(), 4u);
        car->AddComponent<ScriptedDriver>()->script = [](int step) {
            VehicleInput in;
            in.throttle = step > 100 ? 1.0f : 0.0f;  // two seconds to settle, then full throttle
            return in;
        };
    }
    // 100 steps of 0.02 s make the two seconds that the script leaves for settling.
    for (int s = 0; s < 100; ++s) engine.Step(0.02);
    for (auto* vc : engine.FindObjectsOfType<VehicleController>()) {
        SCOPED_TRACE(vc->gameObject()->name);
        // The y of the up vector is the cosine of the tilt: 0.99 allows about 8 degrees at rest,
        // and the 0.95 used after driving about 18.
        EXPECT_GT(vc->transform().up().y, 0.99f);
        for (VehicleWheel* w : vc->AllWheels()) EXPECT_TRUE(w->isGrounded());
    }
    // Another 150 steps give three seconds under power.
    for (int s = 0; s < 150; ++s) engine.Step(0.02);
    for (auto* vc : engine.FindObjectsOfType<VehicleController>()) {
        SCOPED_TRACE(vc->gameObject()->name);
        // Untuned controller defaults: the driving scenes set the real torque and top speed.
        EXPECT_GT(vc->speed(), 10.0f);
        EXPECT_GT(vc->transform().position().z, 3.0f);
        EXPECT_GT(vc->transform().up().y, 0.95f);
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}
