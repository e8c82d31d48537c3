#include <cstdio>
#include <cstring>
#include <string>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Poses recorded from the car solver before it was split into its parts. Any change to the solver's
// arithmetic moves at least one of them: a refactor must leave every bit where it was.
// Recorded again once large boxes stopped being built as triangles: the wheel rays meet the ground by
// its slabs (within 0.11 um of the exact hit, where the triangle test was up to 2.3 um off, which alone
// moves the first three), and the last run's chassis lands on the ramp box against box.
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
     "41bcaa65 3c347f20 42f43860 3ec1ddd9 3b280fd0 3f6cedcb 3c0362de"},
    {"city step, TCS launch, ABS stop", 0.07, 200,
     [](VehicleController* c) { Stunt(c), c->TCS = c->ABS = true; },
     [](int i, VehicleController*) {
         return i < 100 ? Throttle(1, 0.2f) : VehicleInput{0, 1, 0.3f, 0, 0};
     },
     "438d487a b995c000 3f9513e1 3d66913c 3b395684 3f7f97d4 b9b69195"},
    {"rear drive handbrake turn, then reverse", 0.02, 600,
     [](VehicleController* c) { c->SetDriveLayout(1), c->maxEngineTorque = 600; },
     [](int i, VehicleController*) {
         if (i < 200) return Throttle(1);
         if (i < 300) return VehicleInput{0.5f, 0, 1, 1, 0};
         return VehicleInput{0, 1, -0.4f, 0, 0};
     },
     "41e5e533 3b9048c0 423d9890 3f6ff966 b9f0735d 3eb24b65 bb883280"},
    {"biased layout over a ramp", 0.02, 700,
     [](VehicleController* c) {
         Stunt(c), c->SetDriveLayout(3), c->autoReset = false;
         GameObject* ramp = GameObject::Create("Ramp");
         ramp->transform().SetPositionAndRotation(Vec3(0, 0, 120), math::Euler(-15, 0, 0));
         ramp->AddComponent<BoxCollider>()->size = Vec3(8, 0.4f, 20);
     },
     [](int, VehicleController* c) { return Throttle(c->transform().position().z < 130 ? 1.0f : 0.0f); },
     "3be2529a bc77fce0 43bacfce 3f800000 39153304 37cf2123 31ac8efa"},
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
