#include <cstdio>
#include <cstring>
#include <string>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Poses recorded from the car solver before it was split into its parts. Any change to the solver's
// arithmetic moves at least one of them: a refactor must leave every bit where it was.
struct GoldenRun {
    const char* name;
    double dt;
    int steps;
    void (*setup)(VehicleController*);
    VehicleInput (*script)(int, VehicleController*);
    const char* pose;  // position x y z, rotation w x y z as float bit patterns
};

void Stunt(VehicleController* c) {
    c->SetDriveLayout(2);
    c->maxEngineTorque = 1000;
    c->brakeTorque = 4000;
    c->maxSpeed = 180;
    c->downForce = 100;
    c->minEngineRPM = 2000;
}

std::string PoseBits(const VehicleController* car) {
    const Vec3 p = car->transform().position();
    const Quat q = car->transform().rotation();
    const float v[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    std::string out;
    for (float f : v) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        char buf[12];
        std::snprintf(buf, sizeof buf, "%s%08x", out.empty() ? "" : " ", u);
        out += buf;
    }
    return out;
}

const GoldenRun kRuns[] = {
    {"wiggle with ESP", 0.02, 500, [](VehicleController* c) { Stunt(c), c->ESP = true; },
     [](int i, VehicleController*) {
         VehicleInput in;
         in.throttle = i < 300 ? 1.0f : 0.2f;
         in.steer = 0.5f * std::sin(float(i) * 0.03f);
         in.brake = (i / 90) % 4 == 3 ? 0.6f : 0.0f;
         in.handbrake = i > 350 && i < 380 ? 1.0f : 0.0f;
         in.boost = i < 100 ? 1.0f : 0.0f;
         return in;
     },
     "41bcaa6c 3c347f40 42f4385b 3ec1ddd9 3b280f3d 3f6cedcb 3c0362e2"},
    {"city step, TCS launch, ABS stop", 0.07, 200,
     [](VehicleController* c) { Stunt(c), c->TCS = c->ABS = true; },
     [](int i, VehicleController*) {
         return i < 100 ? Throttle(1, 0.2f) : VehicleInput{0, 1, 0.3f, 0, 0};
     },
     "438d4883 b995bc00 3f950daa 3d66919a 3b3956aa 3f7f97d2 b9b68cc2"},
    {"rear drive handbrake turn, then reverse", 0.02, 600,
     [](VehicleController* c) { c->SetDriveLayout(1), c->maxEngineTorque = 600; },
     [](int i, VehicleController*) {
         if (i < 200) return Throttle(1);
         if (i < 300) return VehicleInput{0.5f, 0, 1, 1, 0};
         return VehicleInput{0, 1, -0.4f, 0, 0};
     },
     "41e5e54f 3b904900 423d988d 3f6ff970 b9f07235 3eb24b2f bb883270"},
    {"biased layout over a ramp", 0.02, 700,
     [](VehicleController* c) {
         Stunt(c), c->SetDriveLayout(3), c->autoReset = false;
         GameObject* ramp = GameObject::Create("Ramp");
         ramp->transform().SetPositionAndRotation(Vec3(0, 0, 120), math::Euler(-15, 0, 0));
         ramp->AddComponent<BoxCollider>()->size = Vec3(8, 0.4f, 20);
     },
     [](int, VehicleController* c) { return Throttle(c->transform().position().z < 130 ? 1.0f : 0.0f); },
     "3bed057d bc7e4ae0 43bc35ae 3f800000 3914f20a 37bfcda1 31ba8731"},
};

TEST(SolverGoldenTest, RecordedRunsEndOnTheSamePoseBitForBit) {
    for (const GoldenRun& run : kRuns) {
        World world(run.dt);
        world.Ground(4000);
        VehicleController* car = nullptr;
        car = world.Car(Vec3(0), [&](int i) { return run.script(i, car); });
        run.setup(car);
        world.Steps(run.steps);
        EXPECT_EQ(PoseBits(car), run.pose) << run.name;
        EXPECT_GT(glm::length(car->transform().position()), 20.0f) << run.name << ": it went somewhere";
    }
}

}  // namespace
