#pragma once
#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cstring>

namespace platform::physics_detail {

// A Bullet vector's three components in one register (the fourth lane is padding). Each lane rounds
// exactly as the scalar operation on that component does, and the sums here add in the order Bullet's
// own scalar vector code adds them, so results keep Bullet's bits in a third of the instructions.
typedef float Lanes __attribute__((vector_size(16)));
typedef int LaneMask __attribute__((vector_size(16)));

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
// a.dot(b): the products summed x, y, z as Bullet sums them.
inline float Dot(Lanes a, Lanes b) {
    const Lanes p = a * b;
    return p[0] + p[1] + p[2];
}
// v * m, the transposed matrix times v: lane j is m[0][j] v.x + m[1][j] v.y + m[2][j] v.z.
inline Lanes TimesMatrix(Lanes v, const btMatrix3x3& m) {
    return Load(m[0]) * Splat(v[0]) + Load(m[1]) * Splat(v[1]) + Load(m[2]) * Splat(v[2]);
}
// std::min(a, b) and std::max(a, b) in each lane, ties and all (the first of equals is kept).
inline Lanes Min(Lanes a, Lanes b) {
    const LaneMask takeB = b < a;
    return (Lanes)(((LaneMask)b & takeB) | ((LaneMask)a & ~takeB));
}
inline Lanes Max(Lanes a, Lanes b) {
    const LaneMask takeB = a < b;
    return (Lanes)(((LaneMask)b & takeB) | ((LaneMask)a & ~takeB));
}
// A matrix by its columns, for m * v: lane j is m[j][0] v.x + m[j][1] v.y + m[j][2] v.z, each row's dot
// product as Bullet sums it.
struct Columns {
    Lanes c[3];
    explicit Columns(const btMatrix3x3& m)
        : c{Lanes{m[0][0], m[1][0], m[2][0], 0}, Lanes{m[0][1], m[1][1], m[2][1], 0},
            Lanes{m[0][2], m[1][2], m[2][2], 0}} {}
    Lanes operator*(Lanes v) const { return c[0] * Splat(v[0]) + c[1] * Splat(v[1]) + c[2] * Splat(v[2]); }
};
inline btVector3 ToVector(Lanes l) {
    return btVector3(l[0], l[1], l[2]);
}
// a * b as Bullet's btTransform product: each row of the basis is the row of a times b, and the origin
// a's basis times b's origin plus a's origin, every sum in Bullet's order.
inline btTransform TransformProduct(const btTransform& a, const btTransform& b) {
    const btMatrix3x3 &ab = a.getBasis(), &bb = b.getBasis();
    const Lanes r0 = TimesMatrix(Load(ab[0]), bb), r1 = TimesMatrix(Load(ab[1]), bb),
                r2 = TimesMatrix(Load(ab[2]), bb);
    const Lanes o = Columns(ab) * Load(b.getOrigin()) + Load(a.getOrigin());
    return btTransform(btMatrix3x3(r0[0], r0[1], r0[2], r1[0], r1[1], r1[2], r2[0], r2[1], r2[2]),
                       ToVector(o));
}

}  // namespace platform::physics_detail
