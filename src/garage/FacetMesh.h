#pragma once
#include <vector>

#include "platform/Graphics.h"
#include "platform/Math.h"

// A mesh grown face by face with flat normals: the car models' faceted low-poly look. Faces are given
// in any winding and turned to face away from `inside`.
class FacetMesh {
public:
    explicit FacetMesh(const char* name) { mesh_.name = name; }

    // A convex polygon (three or more points); degenerate ones are dropped.
    void Face(const std::vector<platform::Vec3>& pts, const platform::Vec3& inside,
              const std::vector<platform::Vec2>& uvs = {});
    // The same polygon seen from both sides (panels that open show their inner face).
    void TwoSided(const std::vector<platform::Vec3>& pts, const platform::Vec3& inside,
                  const std::vector<platform::Vec2>& uvs = {});
    // A box turned by rotation (Euler degrees) about its centre.
    void Box(const platform::Vec3& centre, const platform::Vec3& size,
             const platform::Vec3& euler = {0, 0, 0});
    // A cylinder along the axis from a to b.
    void Tube(const platform::Vec3& a, const platform::Vec3& b, float radius, int segments = 10);

    bool empty() const { return mesh_.indices.empty(); }
    // The finished mesh, moved so that `origin` becomes its local origin (a hinge's pivot).
    platform::MeshPtr Take(const platform::Vec3& origin = {0, 0, 0});

private:
    void Emit(const std::vector<platform::Vec3>& pts, const platform::Vec3& normal,
              const std::vector<platform::Vec2>& uvs, bool flip);
    platform::Mesh mesh_;
};
