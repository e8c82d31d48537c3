/*
 * Turns quaternions into Euler angles and look directions into quaternions, with a separate path
 * for poses where the general formula loses an axis.
 */
#include "platform/Math.h"

namespace platform::math {

Vec3 ToEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Inverse of Y * X * Z.
    Mat4 m = glm::mat4_cast(q);
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, y and z turn about the same axis, so y takes the whole
        // turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        return deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    if (glm::length(forwardIn) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forwardIn);
    Vec3 up = glm::length(upIn) < 1e-6f ? Vec3(0, 1, 0) : glm::normalize(upIn);
    // An up parallel to f would make the cross product zero, so another axis stands in.
    if (std::fabs(glm::dot(f, up)) > 0.9999f) up = std::fabs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    Vec3 r = glm::normalize(glm::cross(up, f));
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace platform::math
