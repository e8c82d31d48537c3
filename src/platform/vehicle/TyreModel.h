#pragma once

namespace platform {

// How a car's tyres grip: friction while rolling and while sliding (times the load), and the side force
// per radian of slip angle (per unit load).
struct TyreSpec {
    float staticGrip = 1.05f;
    float slidingGrip = 0.75f;
    float corneringStiffness = 9.0f;
};

// One tyre on the road for one substep. Everything the tyre model needs, nothing it changes.
struct TyreContact {
    float load = 0;           // N, pressing the tyre on the road
    float vLong = 0;          // m/s of the contact patch along the tyre
    float vLat = 0;           // m/s across it, positive to the right
    float omega = 0;          // rad/s of the wheel
    float radius = 0.34f;     // m
    float inertia = 1;        // kg·m² of the wheel
    float effectiveMass = 0;  // kg of car the tyre moves
    float forwardGrip = 1;    // the wheel's and road's multipliers along the tyre
    float sideGrip = 1;       // ... and across it
    float dt = 0;
    // Derived by Make: grip limits and the force that changes the slip speed by 1 m/s this substep.
    float muStatic = 0, muSliding = 0, forcePerSlip = 0;
};

struct TyreForces {
    float Fx = 0;     // N along the tyre
    float Fy = 0;     // N across it
    float omega = 0;  // the wheel's spin after the substep
};

// The tyre as a pure function: the wheel's torques go in, the road forces and the wheel's new spin come
// out. The tyre sticks while the grip circle holds the force that keeps it rolling, and slides at the
// lower sliding grip otherwise; a braked wheel that would turn backwards locks.
class TyreModel {
public:
    // Inline: a car makes one contact per wheel every substep.
    static TyreContact Make(TyreContact c, const TyreSpec& spec) {
        c.muStatic = spec.staticGrip * c.forwardGrip * c.load;
        c.muSliding = spec.slidingGrip * c.forwardGrip * c.load;
        c.forcePerSlip = c.dt * (c.radius * c.radius / c.inertia + 1.0f / c.effectiveMass);
        return c;
    }
    // Force along the tyre that makes it roll without slip at the end of the substep.
    static float RollingForce(const TyreContact& c, float td, float tb, float sb) {
        return (c.omega * c.radius - c.vLong + c.dt * c.radius * (td - tb * sb) / c.inertia) / c.forcePerSlip;
    }
    // brakeSign: the way the brake acts (against the spin, or the road speed at a standstill).
    static TyreForces Solve(const TyreContact& c, const TyreSpec& spec, float driveTorque, float brakeTorque,
                            float brakeSign, bool braking);

private:
    static float Lateral(const TyreContact& c, const TyreSpec& spec, TyreForces& f, bool sliding);
};

}  // namespace platform
