#pragma once
#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

#include <cstring>

namespace platform::physics_detail {

// A Bullet vector's three components in one register (the fourth lane is padding). Each lane rounds
// exactly as the scalar operation on that component does, and the sums here add in the order Bullet's
// own scalar vector code adds them, so results keep Bullet's bits in a third of the instructions.
typedef float Lanes __attribute__((vector_size(16)));

inline Lanes Load(const btVector3& v) {
    Lanes l;
    std::memcpy(&l, static_cast<const btScalar*>(v), sizeof l);
    return l;
}
inline Lanes Splat(float f) {
    return Lanes{f, f, f, f};
}
// The components turned once: (y, z, x) and (z, x, y).
inline Lanes YZX(Lanes v) {
    return __builtin_shufflevector(v, v, 1, 2, 0, 3);
}
inline Lanes ZXY(Lanes v) {
    return __builtin_shufflevector(v, v, 2, 0, 1, 3);
}
// a.cross(b).
inline Lanes Cross(Lanes a, Lanes b) {
    return YZX(a) * ZXY(b) - ZXY(a) * YZX(b);
}
// v * m, the transposed matrix times v: lane j is m[0][j] v.x + m[1][j] v.y + m[2][j] v.z.
inline Lanes TimesMatrix(Lanes v, const btMatrix3x3& m) {
    return Load(m[0]) * Splat(v[0]) + Load(m[1]) * Splat(v[1]) + Load(m[2]) * Splat(v[2]);
}
inline btVector3 ToVector(Lanes l) {
    return btVector3(l[0], l[1], l[2]);
}

}  // namespace platform::physics_detail
