/*
 * Appends simple shapes to a mesh the caller passes in, so that several pieces can share one mesh.
 * Face works out four corners and hands them to Quad, while Box takes a ready box and moves it
 * into place. Done comes last, since bounds taken earlier would miss the pieces added after it.
 */
#include "scenery/MeshKit.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Meshes.h"

using namespace platform;

namespace mesh_kit {

void Quad(Mesh& m, const Vec3& bl, const Vec3& br, const Vec3& tr, const Vec3& tl, const Vec3& normal,
          Vec2 uv0, Vec2 uv1) {
    // Taken before the corners are added, so the indices point at them and not at earlier pieces.
    const uint32_t base = uint32_t(m.vertices.size());
    const Vec3 corners[4] = {bl, br, tr, tl};
    const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uvs.push_back(uvs[i]);
    }
    // Wind both triangles so that (b - a) x (c - a) points along the normal.
    const bool flip = glm::dot(glm::cross(br - bl, tr - bl), normal) < 0;
    if (flip)
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Face(Mesh& m, const Vec3& centre, const Vec3& normal, float hw, float hh, Vec2 uv0, Vec2 uv1) {
    // For a normal of (0, 0, -1) right comes out along +x, the right hand of a viewer looking
    // along +z.
    const Vec3 up(0, 1, 0), right = glm::cross(up, -normal) * hw, lift = up * hh;
    Quad(m, centre - right - lift, centre + right - lift, centre + right + lift, centre - right + lift,
         normal, uv0, uv1);
}

void Box(Mesh& m, const Vec3& size, const Vec3& at, const Quat& rotation) {
    MeshPtr box = meshes::Box(size);
    meshes::Append(m, *box, glm::translate(Mat4(1.0f), at) * glm::mat4_cast(rotation));
}

MeshPtr Done(MeshPtr m) {
    m->RecalculateBounds();
    ++m->version;
    return m;
}

}  // namespace mesh_kit
