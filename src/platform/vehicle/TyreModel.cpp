#include "platform/vehicle/TyreModel.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}
}  // namespace

TyreForces TyreModel::Solve(const TyreContact& c, const TyreSpec& spec, float Td, float Tb, float sb,
                            bool braking) {
    const float dt = c.dt, radius = c.radius, I = c.inertia, mE = c.effectiveMass, vLong = c.vLong;
    const float muS = c.muStatic, muK = c.muSliding, omega = c.omega;
    TyreForces f;
    bool sliding = false;
    if (braking && std::fabs(vLong) < 0.3f && std::fabs(omega * radius) < 0.3f && Tb >= std::fabs(Td)) {
        // Held by the brakes (or rolling resistance) at a standstill.
        f.Fx = std::clamp(-vLong * mE / dt, -muS, muS);
        f.omega = 0;
    } else {
        f.Fx = RollingForce(c, Td, Tb, sb);
        f.omega = omega + dt * (Td - Tb * sb - f.Fx * radius) / I;
        bool crosses = sb != 0 && f.omega * sb < 0 && Tb > 0;
        if (crosses) {
            // The brake stops the wheel: it locks and the tyre slides unless the car is nearly still.
            float Fstick = -vLong * mE / dt;
            if (std::fabs(Fstick) <= muS && std::fabs(Td - Fstick * radius) <= Tb) {
                f.Fx = Fstick;
            } else {
                f.Fx = -Sign(vLong) * muK;
                sliding = true;
            }
            f.omega = 0;
        } else if (std::fabs(f.Fx) > muS) {
            f.Fx = Sign(f.Fx) * muK;
            sliding = true;
            f.omega = omega + dt * (Td - Tb * sb - f.Fx * radius) / I;
            if (sb != 0 && f.omega * sb < 0 && Tb > 0) f.omega = 0;
        }
    }
    f.Fy = Lateral(c, spec, f, sliding);
    return f;
}

// Lateral force from the slip angle, never more than would stop the sideways slide this substep; a
// rolling tyre shares one grip circle between its two forces.
float TyreModel::Lateral(const TyreContact& c, const TyreSpec& spec, TyreForces& f, bool sliding) {
    const float vLat = c.vLat, Fz = c.load, sideGrip = c.sideGrip;
    float Fy;
    float latCap = 0.5f * std::fabs(vLat) * c.effectiveMass / c.dt;
    if (sliding) {
        float sLong = f.omega * c.radius - c.vLong;
        float len = std::sqrt(sLong * sLong + vLat * vLat);
        float total = spec.slidingGrip * Fz * sideGrip;
        Fy = len > 1e-4f ? -vLat / len * total : 0.0f;
        f.Fx = len > 1e-4f ? sLong / len * c.muSliding : f.Fx;
    } else {
        float alpha = vLat / std::max(std::fabs(c.vLong), 3.0f);
        Fy = -spec.corneringStiffness * alpha * Fz * sideGrip;
        float maxTotal = spec.staticGrip * Fz * sideGrip;
        Fy = std::clamp(Fy, -maxTotal, maxTotal);
        float mag = std::sqrt(f.Fx * f.Fx + Fy * Fy);
        float circle = spec.staticGrip * Fz * std::max(c.forwardGrip, sideGrip);
        if (mag > circle) {
            float s = circle / mag;
            Fy *= s;
            float FxScaled = f.Fx * s;
            // The wheel keeps what the tyre did not pass to the road.
            f.omega += c.dt * (f.Fx - FxScaled) * c.radius / c.inertia;
            f.Fx = FxScaled;
        }
    }
    return std::clamp(Fy, -latCap, latCap);
}

}  // namespace platform
