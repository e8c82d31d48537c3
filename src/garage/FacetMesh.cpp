/*
 * Builds flat-shaded meshes from polygons. Face and TwoSided find a normal and turn it away from
 * an inside point, and Emit appends the vertices and triangles; Box and Tube are made of Face
 * calls. Everything gathers in mesh_ until Take hands it over and starts afresh.
 */
#include "garage/FacetMesh.h"

#include <cmath>

using namespace platform;

namespace {

// Sums over every edge (Newell's method), so collinear leading points do no harm. The length is
// twice the area: a unit square gives 2.
Vec3 PolygonNormal(const std::vector<Vec3>& pts) {
    Vec3 n(0);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec3& a = pts[i];
        const Vec3& b = pts[(i + 1) % pts.size()];
        n += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return n;
}

Vec3 Centroid(const std::vector<Vec3>& pts) {
    Vec3 c(0);
    for (const Vec3& p : pts) c += p;
    return c / float(pts.size());
}

}  // namespace

void FacetMesh::Emit(const std::vector<Vec3>& pts, const Vec3& normal, const std::vector<Vec2>& uvs,
                     bool flip) {
    // Vertices are never shared between faces, since each face needs its own normal for the flat
    // look.
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        mesh_.vertices.push_back(pts[i]);
        mesh_.normals.push_back(flip ? -normal : normal);
        mesh_.uvs.push_back(i < uvs.size() ? uvs[i] : Vec2(0.5f));
    }
    // A fan from the first point, hence the need for convex polygons: a quad gives (0,1,2) and
    // (0,2,3).
    for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
        uint32_t a = base, b = base + i, c = base + i + 1;
        // Fronts wind so that (b - a) x (c - a) follows the normal.
        Vec3 face = glm::cross(pts[b - base] - pts[0], pts[c - base] - pts[0]);
        bool agree = glm::dot(face, normal) >= 0;
        // The back side needs the opposite winding, so the swap happens when agreement with the
        // normal is not what this side wants.
        if (agree == flip) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
}

void FacetMesh::Face(const std::vector<Vec3>& pts, const Vec3& inside, const std::vector<Vec2>& uvs) {
    if (pts.size() < 3) return;
    Vec3 n = PolygonNormal(pts);
    float len = glm::length(n);
    if (len < 1e-7f) return;
    n /= len;
    if (glm::dot(n, Centroid(pts) - inside) < 0) n = -n;
    Emit(pts, n, uvs, false);
}

void FacetMesh::TwoSided(const std::vector<Vec3>& pts, const Vec3& inside, const std::vector<Vec2>& uvs) {
    if (pts.size() < 3) return;
    Vec3 n = PolygonNormal(pts);
    float len = glm::length(n);
    if (len < 1e-7f) return;
    n /= len;
    if (glm::dot(n, Centroid(pts) - inside) < 0) n = -n;
    Emit(pts, n, uvs, false);
    // The back gets its own vertices, as its normals point the other way.
    Emit(pts, n, uvs, true);
}

void FacetMesh::Box(const Vec3& centre, const Vec3& size, const Vec3& euler) {
    Quat q = math::Euler(euler);
    Vec3 h = size * 0.5f;
    Vec3 c[8];
    // The bits of i pick the signs: corner 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        c[i] = centre + q * Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        std::vector<Vec3> pts{c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
        Face(pts, centre, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }
}

void FacetMesh::Tube(const Vec3& a, const Vec3& b, float radius, int segments) {
    Vec3 axis = b - a;
    if (glm::length(axis) < 1e-6f) return;
    axis = glm::normalize(axis);
    // The cross product with Y shrinks to nothing as the axis nears vertical, so X is used there.
    Vec3 side = std::fabs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
    Vec3 up = glm::cross(side, axis);
    std::vector<Vec3> capA, capB;
    for (int i = 0; i < segments; ++i) {
        float t0 = 6.2831853f * i / segments, t1 = 6.2831853f * (i + 1) / segments;
        Vec3 r0 = (side * std::cos(t0) + up * std::sin(t0)) * radius;
        Vec3 r1 = (side * std::cos(t1) + up * std::sin(t1)) * radius;
        Face({a + r0, a + r1, b + r1, b + r0}, (a + b) * 0.5f);
        capA.push_back(a + r0);
        capB.push_back(b + r0);
    }
    Face(capA, (a + b) * 0.5f);
    Face(capB, (a + b) * 0.5f);
}

MeshPtr FacetMesh::Take(const Vec3& origin) {
    auto out = std::make_shared<Mesh>(std::move(mesh_));
    // A pure shift, so the normals stay valid.
    for (Vec3& v : out->vertices) v -= origin;
    out->RecalculateBounds();
    ++out->version;
    mesh_ = Mesh{};
    return out;
}
