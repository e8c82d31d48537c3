#include <cstring>

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "platform/vehicle/SpinAngle.h"
#include "platform/vehicle/VehicleSceneManager.h"

using namespace physics_test;

namespace {

constexpr float kG = 9.81f;

float Heading(VehicleController* car) {
    Vec3 f = car->transform().forward();
    return std::atan2(f.x, f.z) * math::kRad2Deg;
}

// Every shipped car, with the set-up the stunt scene gives it, reaches its record's top speed in its own
// top gear and holds it there.
TEST(VehicleTest, FullThrottleReachesAndHoldsTopSpeedWithoutExceedingIt) {
    for (size_t index = 0; index < Shipped().cars.size(); ++index) {
        World world(0.02);
        world.Ground(20000);  // 80 s at top speed stays on it
        auto* car = world.ShippedCar(index, Vec3(0), [](int) { return Throttle(1); });
        const float top = car->maxSpeed;
        const std::string name = Shipped().cars[index].record.VehicleName;
        EXPECT_EQ(top, float(Shipped().cars[index].record.TopSpeed));
        float fastest = 0, reachedAt = -1;
        int topGear = 0;
        for (int i = 0; i < 4000; ++i) {
            world.Steps(1);
            fastest = std::max(fastest, car->speed());
            topGear = std::max(topGear, car->currentGear());
            EXPECT_LE(car->engineRPM(), car->maxEngineRPM + 1) << name;
            if (reachedAt < 0 && car->speed() >= 0.98f * top) reachedAt = float(i) * 0.02f;
        }
        EXPECT_LE(fastest, top) << name;
        EXPECT_GE(reachedAt, 0) << name;
        EXPECT_LT(reachedAt, 60.0f) << name;
        EXPECT_GE(car->speed(), 0.98f * top) << "held at the end, " << name;
        EXPECT_EQ(topGear, int(Shipped().cars[index].driving.gearRatios.size())) << name;
        EXPECT_NEAR(car->transform().position().x, 0.0f, 0.02f * car->transform().position().z)
            << "runs straight";
    }
}

struct StopResult {
    float distance = 0;
    bool lockedAbove10 = false;
    bool absActed = false;
};

// Drives shipped car 0 up to 100 km/h, then brakes fully; distance from the first braking step to
// standstill.
StopResult BrakeFrom100(bool abs, double dt = 0.02) {
    World world(dt);
    world.Ground(3000);
    bool braking = false;
    VehicleController* car = nullptr;
    car = world.ShippedCar(0, Vec3(0), [&](int) {
        if (!braking && car->speed() >= 100) braking = true;
        VehicleInput in;
        (braking ? in.brake : in.throttle) = 1;
        return in;
    });
    car->TCS = true;
    car->ABS = abs;
    StopResult r;
    float startZ = 0;
    bool started = false;
    for (int i = 0; i < 3000; ++i) {
        world.Steps(1);
        if (braking && !started) started = true, startZ = car->transform().position().z;
        if (!started) continue;
        for (VehicleWheel* w : car->AllWheels())
            if (w->locked() && car->speed() > 10) r.lockedAbove10 = true;
        r.absActed = r.absActed || car->absActive();
        if (car->speed() < 0.5f) break;
    }
    r.distance = car->transform().position().z - startZ;
    return r;
}

TEST(VehicleTest, BrakingFrom100StopsWithinBoundsAndAbsKeepsWheelsTurning) {
    StopResult plain = BrakeFrom100(false);
    StopResult abs = BrakeFrom100(true);
    // Locked tyres slide at the car's sliding grip, ABS holds them near the rolling grip; the stunt
    // scene's down-force adds a little to both.
    const TyreSpec& tyre = Shipped().cars[0].driving.tyre;
    const float v = 100 / 3.6f;
    const float sliding = v * v / (2 * tyre.slidingGrip * kG), rolling = v * v / (2 * tyre.staticGrip * kG);
    EXPECT_LT(plain.distance, 1.1f * sliding);
    EXPECT_GT(plain.distance, 0.7f * sliding);
    EXPECT_TRUE(plain.lockedAbove10);
    EXPECT_LT(abs.distance, 1.15f * rolling);
    EXPECT_LT(abs.distance, plain.distance - 3.0f);
    EXPECT_FALSE(abs.lockedAbove10);
    EXPECT_TRUE(abs.absActed);
}

TEST(VehicleTest, TractionControlStopsWheelSpinAtLaunch) {
    struct Run {
        float maxSpin = 0;
        float speedAt3s = 0;
    };
    auto launch = [](bool tcs) {
        World world(0.02);
        world.Ground();
        auto* car = world.ShippedCar(0, Vec3(0), [](int) { return Throttle(1); });
        car->TCS = tcs;
        Run r;
        for (int i = 0; i < 150; ++i) {
            world.Steps(1);
            for (VehicleWheel* w : car->AllWheels()) r.maxSpin = std::max(r.maxSpin, w->longitudinalSlip());
        }
        r.speedAt3s = car->speed();
        return r;
    };
    Run plain = launch(false), tcs = launch(true);
    EXPECT_GT(plain.maxSpin, 5.0f);  // 1000 N·m through all four wheels spins them
    EXPECT_LT(tcs.maxSpin, 1.5f);
    EXPECT_GT(tcs.speedAt3s, plain.speedAt3s);
}

TEST(VehicleTest, StabilityControlDampsYawInAHandbrakeTurn) {
    auto run = [](bool esp) {
        World world(0.02);
        world.Ground(3000);
        VehicleController* car = nullptr;
        int turnStart = -1;
        car = world.ShippedCar(0, Vec3(0), [&](int i) {
            VehicleInput in;
            if (turnStart < 0 && car->speed() >= 110) turnStart = i;
            if (turnStart < 0) return Throttle(1);
            int t = i - turnStart;
            in.steer = t < 60 ? 1.0f : 0.0f;
            in.handbrake = t < 20 ? 1.0f : 0.0f;
            in.throttle = 0.3f;
            return in;
        });
        car->TCS = true;
        car->ESP = esp;
        float peakYaw = 0, yawAfter = 0;
        for (int i = 0; i < 1500; ++i) {
            world.Steps(1);
            if (turnStart < 0) continue;
            int t = i - turnStart;
            if (t < 150) peakYaw = std::max(peakYaw, std::fabs(car->yawRate()));
            if (t >= 90 && t < 150) yawAfter += std::fabs(car->yawRate()) * 0.02f;
            if (t >= 150) break;
        }
        return std::make_pair(peakYaw, yawAfter);
    };
    auto [peakOff, afterOff] = run(false);
    auto [peakOn, afterOn] = run(true);
    EXPECT_LT(peakOn, peakOff);
    EXPECT_LT(afterOn, 0.7f * afterOff);  // the spin after the wheel is straightened dies out sooner
}

TEST(VehicleTest, SteeringAtLowSpeedTurnsTheCarEachWay) {
    for (float steer : {1.0f, -1.0f}) {
        World world(0.02);
        world.Ground();
        VehicleController* car = nullptr;
        car = world.Car(Vec3(0), [&](int i) {
            VehicleInput in;
            in.throttle = car->speed() < 20 ? 0.4f : 0.0f;
            in.steer = i > 100 ? steer : 0.0f;
            return in;
        });
        world.Steps(100);
        float before = Heading(car);
        world.Seconds(3);
        float turned = Heading(car) - before;
        EXPECT_GT(turned * steer, 60.0f) << steer;  // right is a positive heading change
        EXPECT_GT(std::fabs(car->speed()), 10.0f);
        EXPECT_GT(car->transform().up().y, 0.98f);
    }
}

// The car takes its wheels once a fixed step: names moved between the axles steer the wheels now
// named front, and a wheel taken off between steps is no longer solved (nor touched: the sanitizer
// build would see a stale wheel).
TEST(VehicleTest, WheelsChangedBetweenStepsCountFromTheNextStep) {
    World world(0.02);
    world.Ground();
    VehicleController* car = world.Car(Vec3(0), [](int) { return VehicleInput{0, 0, 1, 0, 0}; });
    world.Seconds(1);
    VehicleWheel* wasFront = car->frontLeftWheel.get();
    ASSERT_NE(wasFront->steerAngle(), 0.0f);
    std::swap(car->frontLeftWheel, car->rearLeftWheel);
    std::swap(car->frontRightWheel, car->rearRightWheel);
    world.Steps(1);
    EXPECT_EQ(wasFront->steerAngle(), 0.0f);
    EXPECT_NE(car->frontLeftWheel->steerAngle(), 0.0f);
    GameObject::Destroy(car->rearRightWheel->gameObject());
    world.Steps(2);  // gone at the end of the frame it was destroyed in
    ASSERT_EQ(car->AllWheels().size(), 3u);
    world.Seconds(1);
    EXPECT_TRUE(car->isGrounded());  // on its three wheels (or two, tipped onto the missing corner)
}

// Ramps taken at the top speed the car is given; it flies and lands beyond, on its wheels.
// The wheels' ground holds an endless plane (bounds of 1e18 a side) beside pieces laid out in a row, as a
// course is built: a car stands on its wheels on the plane and on a piece alike, a piece's height higher.
TEST(VehicleTest, WheelsStandOnAGroundPlaneAndOnPiecesLaidInARow) {
    World world;
    GameObject::Create("Plane")->AddComponent<PlaneCollider>();
    for (int i = 0; i < 40; ++i) {
        GameObject* piece = GameObject::Create("Piece" + std::to_string(i));
        piece->transform().SetPosition(Vec3(30, 0.5f, i * 8.0f));
        piece->AddComponent<BoxCollider>()->size = Vec3(6, 1, 6);
    }
    VehicleController* onPlane = world.ShippedCar(0, Vec3(0, 0.5f, 0));
    VehicleController* onPiece = world.ShippedCar(0, Vec3(30, 1.5f, 80));
    world.Seconds(3);
    ASSERT_TRUE(onPlane->isGrounded());
    ASSERT_TRUE(onPiece->isGrounded());
    const float lift = onPiece->transform().position().y - onPlane->transform().position().y;
    EXPECT_NEAR(lift, 1.0f, 0.05f);
    EXPECT_NEAR(onPiece->transform().position().z, 80.0f, 0.5f) << "the car slid off its piece";
}

// The ground a car keeps near it must follow the scenery: a piece laid, moved or taken away under a
// standing car is met (or no longer met) at once, though the car itself has not moved.
TEST(VehicleTest, WheelsMeetGroundLaidMovedOrRemovedUnderAStandingCar) {
    World world;
    world.Ground();
    VehicleController* car = world.ShippedCar(0, Vec3(0, 0.5f, 0));
    world.Seconds(2);
    ASSERT_TRUE(car->isGrounded());
    GameObject* slab = nullptr;
    struct Change {
        const char* what;
        std::function<void()> act;
        float groundY;  // where a wheel touches afterwards
        bool touches;   // every wheel still on the ground (a car falling off a slab may be in the air)
    };
    const Change changes[] = {
        {"a slab laid under the car",
         [&] {
             slab = GameObject::Create("Slab");
             slab->transform().SetPosition(Vec3(0, 0.1f, 0));
             slab->AddComponent<BoxCollider>()->size = Vec3(8, 0.2f, 12);
         },
         0.2f, true},
        {"the slab moved away", [&] { slab->transform().SetPosition(Vec3(40, 0.1f, 0)); }, 0.0f, false},
        {"the slab moved back", [&] { slab->transform().SetPosition(Vec3(0, 0.1f, 0)); }, 0.2f, true},
        {"the slab destroyed", [&] { GameObject::Destroy(slab); }, 0.0f, false},
    };
    for (const Change& c : changes) {
        c.act();
        world.Steps(2);  // a destroyed object goes at the end of the frame it was destroyed in
        for (VehicleWheel* w : car->AllWheels()) {
            if (c.touches) {
                ASSERT_TRUE(w->isGrounded()) << c.what;
            }
            if (w->isGrounded()) {
                EXPECT_NEAR(w->contactPoint().y, c.groundY, 1e-3f) << c.what;
            }
        }
        world.Seconds(0.5);  // settles before the next change
    }
}

TEST(VehicleTest, RampJumpLandsOnTheWheelsAtTheGameFixedSteps) {
    struct Jump {
        float kmh, pitch, minHeight, minLanding;
    } jumps[] = {{100, 15, 3.0f, 110}, {200, 18, 10.0f, 300}};
    for (const Jump& j : jumps)
        for (double dt : {0.02, 0.07}) {
            World world(dt);
            world.Ground(4000);
            GameObject* ramp = GameObject::Create("Ramp");
            ramp->transform().SetPositionAndRotation(Vec3(0, 0, 150), math::Euler(-j.pitch, 0, 0));
            ramp->AddComponent<BoxCollider>()->size = Vec3(8, 0.4f, 20);
            VehicleController* car = nullptr;
            car = world.ShippedCar(
                0, Vec3(0), [&](int) { return Throttle(car->transform().position().z < 160 ? 1.0f : 0.0f); });
            car->maxSpeed = j.kmh;
            car->TCS = true;
            car->autoReset = false;
            float lowest = 10, highest = 0;
            for (int i = 0; i < int(16.0 / dt); ++i) {
                world.Steps(1);
                lowest = std::min(lowest, car->transform().position().y);
                highest = std::max(highest, car->transform().position().y);
            }
            std::string label = std::to_string(int(j.kmh)) + " km/h at dt " + std::to_string(dt);
            EXPECT_GT(highest, j.minHeight) << label;  // it flew
            // Never through the ground: on the hardest landing the body may touch down, but its underside
            // sinks at most a contact's depth into it.
            EXPECT_GT(lowest + Shipped().cars[0].body.groundClearance, -0.15f) << label;
            EXPECT_GT(car->transform().position().z, j.minLanding) << label;
            EXPECT_GT(car->transform().up().y, 0.95f) << label;
            for (VehicleWheel* w : car->AllWheels()) EXPECT_TRUE(w->isGrounded()) << label;
        }
}

VehicleInput Wiggle(int i) {
    VehicleInput in;
    in.throttle = i < 300 ? 1.0f : 0.2f;
    in.steer = 0.5f * std::sin(float(i) * 0.03f);
    in.brake = (i / 90) % 4 == 3 ? 0.6f : 0.0f;
    in.handbrake = i > 350 && i < 380 ? 1.0f : 0.0f;
    in.boost = i < 100 ? 1.0f : 0.0f;
    return in;
}

struct Pose {
    Vec3 p;
    Quat q;
};

Pose RunCar(double dt, std::function<VehicleInput(int)> script, std::vector<VehicleInput>* record,
            const std::vector<VehicleInput>* replay) {
    World world(dt);
    world.Ground();
    VehicleController* car = world.ShippedCar(3, Vec3(0), script);
    car->ESP = true;
    if (record) {
        auto* rec = car->gameObject()->AddComponent<InputRecorder>();
        world.Steps(500);
        *record = rec->records;
    } else {
        auto* d = car->gameObject()->AddComponent<ScriptedDriver>();
        d->records = *replay;
        world.Steps(500);
    }
    return {car->transform().position(), car->transform().rotation()};
}

TEST(VehicleTest, RecordedRunReplaysToTheSamePoseBitForBit) {
    for (double dt : {0.02, 0.07}) {
        std::vector<VehicleInput> records;
        Pose original = RunCar(dt, Wiggle, &records, nullptr);
        ASSERT_EQ(records.size(), 500u);
        EXPECT_EQ(records[10], Wiggle(10));
        Pose replayed = RunCar(dt, nullptr, nullptr, &records);
        EXPECT_EQ(std::memcmp(&original.p, &replayed.p, sizeof(Vec3)), 0) << dt;
        EXPECT_EQ(std::memcmp(&original.q, &replayed.q, sizeof(Quat)), 0) << dt;
        EXPECT_GT(glm::length(original.p), 40.0f);  // it went somewhere
    }
}

// The wheel's spin angle is kept in one turn without fmod's call: the same bits as fmod everywhere,
// whole turns' zeros and the ends of the two-turn range included.
TEST(VehicleTest, SpinAngleWrapsToTheBitAsFmodDoes) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cases = {0.0f,   -0.0f,   360.0f, -360.0f, 720.0f, -720.0f, 1080.0f,      -1080.0f,
                                1e-40f, -1e-40f, 1e6f,   -1e6f,   inf,    -inf,    std::nanf("")};
    for (float edge : {360.0f, 720.0f}) {
        for (float e : {edge, -edge}) {
            cases.push_back(std::nextafter(e, 0.0f));
            cases.push_back(std::nextafter(e, 2 * e));
        }
    }
    for (float x = -1500.0f; x <= 1500.0f; x += 0.37f) cases.push_back(x);
    for (float x : cases) {
        const float want = std::fmod(x, 360.0f), got = WrapSpinDegrees(x);
        EXPECT_EQ(std::memcmp(&want, &got, sizeof(float)), 0) << x << ": " << got << " for " << want;
    }
}

TEST(VehicleTest, SetBackOnItsWheelsOnRequestAndByItself) {
    for (bool byRequest : {true, false}) {
        World world(0.02);
        world.Ground();
        VehicleController* car = world.Car(Vec3(0, 1.5f, 0));
        car->transform().SetRotation(math::Euler(0, 30, 180));
        world.Seconds(1.0);
        ASSERT_LT(car->transform().up().y, -0.9f);
        if (byRequest) car->ResetOnWheels();
        world.Seconds(byRequest ? 2.0 : 5.0);
        EXPECT_GT(car->transform().up().y, 0.99f) << byRequest;
        EXPECT_NEAR(Heading(car), 30.0f, 1.0f) << "keeps its heading";
        for (VehicleWheel* w : car->AllWheels()) EXPECT_TRUE(w->isGrounded());
    }
}

TEST(VehicleTest, ReversesOnBrakeAndDashboardShowsWholeKmh) {
    World world(0.02);
    world.Ground();
    auto* car = world.Car(Vec3(0), [](int i) {
        VehicleInput in;
        in.brake = 1;
        in.steer = i > 200 ? 0.3f : 0.0f;
        return in;
    });
    car->SetDriveLayout(0);
    car->SetDriveLayout(9);  // ignored
    EXPECT_EQ(car->driveLayout, DriveLayout::FrontWheelDrive);
    world.Seconds(4);
    EXPECT_TRUE(car->reversing());
    EXPECT_LT(car->speed(), -10.0f);
    EXPECT_GE(car->speed(), -30.0f);
    EXPECT_LT(car->transform().position().z, -10.0f);
    EXPECT_EQ(car->dashboardSpeedText(), std::to_string(int(-car->speed())));
    EXPECT_EQ(car->rearLeftWheel->appliedMotorTorque(), 0.0f);
    EXPECT_NE(car->frontLeftWheel->appliedMotorTorque(), 0.0f);
}

TEST(VehicleTest, SceneManagerRefsClearWhenTheCarGoes) {
    World world(0.02);
    auto* car = world.Car(Vec3(0));
    VehicleSceneManager::RegisterPlayerVehicle(car);
    EXPECT_EQ(VehicleSceneManager::activePlayerVehicle(), car);
    EXPECT_EQ(VehicleSceneManager::currentVehicle(), car->gameObject());
    ASSERT_EQ(car->AllWheels().size(), 4u);
    EXPECT_EQ(car->AllWheels()[1], car->frontRightWheel.get());
    EXPECT_GT(car->frontRightWheel->transform().localPosition().x, 0.0f);
    GameObject::Destroy(car->gameObject());
    world.Steps(1);
    EXPECT_EQ(VehicleSceneManager::activePlayerVehicle(), nullptr);
    EXPECT_EQ(VehicleSceneManager::currentVehicle(), nullptr);
}

}  // namespace
