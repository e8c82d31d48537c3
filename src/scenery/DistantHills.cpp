/*
 * Builds a closed ring of ridges and carries it along with the camera. Awake gives the object a
 * renderer with a shared mesh and material, and turns its shadows off. LateUpdate then centres the
 * ring on the main camera at height 0, or leaves it in place when there is no camera.
 */
#include "scenery/DistantHills.h"

#include <cmath>

#include "platform/GameObject.h"

using namespace platform;

MeshPtr DistantHills::Mesh(float radius) {
    auto m = std::make_shared<platform::Mesh>();
    m->name = "DistantHills";
    const int n = 72;
    // Heights from a few sines of the angle: ridges that never repeat within the ring.
    auto height = [](float a) {
        // The waves add or take at most 44, so a top lies between -16 and 72, above the foot at
        // -20.
        return 28 + 22 * std::sin(a * 3 + 1) + 14 * std::sin(a * 7 + 2) + 8 * std::sin(a * 13 + 0.5f);
    };
    // Runs to n inclusive: the last pair repeats the first one's place with u at 1, which closes
    // the ring.
    for (int i = 0; i <= n; ++i) {
        const float a = 6.2831853f * i / n;
        const Vec3 dir(std::cos(a), 0, std::sin(a));
        const Vec3 foot = dir * radius - Vec3(0, 20, 0), top = dir * (radius + 40) + Vec3(0, height(a), 0);
        const Vec3 normal = glm::normalize(-dir + Vec3(0, 0.6f, 0));
        for (const Vec3& p : {foot, top}) {
            m->vertices.push_back(p);
            m->normals.push_back(normal);
            m->uvs.emplace_back(float(i) / n, p.y > 0 ? 1.0f : 0.0f);
        }
    }
    // Faces turned towards the middle of the ring, where the camera is.
    for (uint32_t i = 0; i < uint32_t(n); ++i) {
        uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
    }
    m->RecalculateBounds();
    ++m->version;
    return m;
}

void DistantHills::Awake() {
    // Made once, with the radius of the first object to wake, and shared by later ones.
    static MeshPtr mesh = Mesh(radius);
    static MaterialPtr material = [] {
        auto mat = std::make_shared<Material>("DistantHills");
        mat->SetColor(Color(0.36f, 0.47f, 0.42f, 1));
        return mat;
    }();
    auto* r = gameObject()->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetMaterial(material);
    r->castShadows = false;
    r->receiveShadows = false;
}

void DistantHills::LateUpdate() {
    if (Camera* cam = Camera::main()) {
        Vec3 p = cam->transform().position();
        transform().SetPosition(Vec3(p.x, 0, p.z));
    }
}
