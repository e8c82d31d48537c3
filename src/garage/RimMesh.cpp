#include "garage/RimMesh.h"

#include <algorithm>
#include <cmath>

#include "garage/FacetMesh.h"

using namespace platform;

namespace {

constexpr float kTau = 6.2831853f;

// A point on the wheel's face plane (x) at a radius and angle about the axle.
Vec3 Polar(float x, float r, float a) {
    return {x, r * std::cos(a), r * std::sin(a)};
}

// A flat ring between two radii at x, facing -X when front is true.
void FaceRing(FacetMesh& m, float x, float r0, float r1, int segments, bool front) {
    const Vec3 inside(x + (front ? 0.1f : -0.1f), 0, 0);
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments;
        m.Face({Polar(x, r0, a0), Polar(x, r1, a0), Polar(x, r1, a1), Polar(x, r0, a1)}, inside);
    }
}

// A band round the axle from x0 to x1 at radius r, seen from outside (or inside).
void Band(FacetMesh& m, float x0, float x1, float r, int segments, bool outward) {
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments;
        const Vec3 inside =
            outward ? Vec3((x0 + x1) * 0.5f, 0, 0) : Polar((x0 + x1) * 0.5f, r * 2, (a0 + a1) * 0.5f);
        m.Face({Polar(x0, r, a0), Polar(x1, r, a0), Polar(x1, r, a1), Polar(x0, r, a1)}, inside);
    }
}

// A spoke from (r0, a0) to (r1, a1) on the face, w wide and d deep.
void Spoke(FacetMesh& m, float x, float r0, float a0, float r1, float a1, float w, float d) {
    Vec3 p0 = Polar(x, r0, a0), p1 = Polar(x, r1, a1);
    Vec3 along = glm::normalize(p1 - p0),
         side = glm::normalize(glm::cross(along, Vec3(1, 0, 0))) * (w * 0.5f);
    Vec3 depth(d, 0, 0);
    Vec3 c[8] = {p0 - side,         p0 + side,         p1 - side,         p1 + side,
                 p0 - side + depth, p0 + side + depth, p1 - side + depth, p1 + side + depth};
    const Vec3 mid = (p0 + p1) * 0.5f + depth * 0.5f;
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4},
                             {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}};
    for (const auto& f : faces) m.Face({c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, mid);
}

void Spokes(FacetMesh& m, const std::string& style, int n, float x, float hub, float lip) {
    const float span = lip - hub;
    for (int i = 0; i < n; ++i) {
        const float a = kTau * i / n;
        if (style == "split") {
            for (float s : {-0.07f, 0.07f}) Spoke(m, x, hub, a + s * 0.4f, lip, a + s, span * 0.12f, 0.03f);
        } else if (style == "mesh") {
            for (float s : {-0.35f, 0.35f}) Spoke(m, x, hub, a - s, lip, a + s, span * 0.09f, 0.025f);
        } else if (style == "turbine") {
            const float mid = hub + span * 0.5f;
            Spoke(m, x, hub, a, mid, a + 0.25f, span * 0.16f, 0.03f);
            Spoke(m, x, mid, a + 0.25f, lip, a + 0.6f, span * 0.16f, 0.03f);
        } else if (style == "racing") {
            Spoke(m, x + 0.03f, hub, a, lip, a, span * 0.1f, 0.02f);  // set back: a deep lip
        } else if (style == "star") {
            Spoke(m, x, hub, a - 0.12f, lip, a, span * 0.2f, 0.035f);
            Spoke(m, x, hub, a + 0.12f, lip, a, span * 0.2f, 0.035f);
        } else {
            Spoke(m, x, hub, a, lip, a, span * 0.22f, 0.035f);
        }
    }
}

}  // namespace

const std::vector<std::string>& RimMesh::Styles() {
    static const std::vector<std::string> styles{"spoke", "split",  "mesh", "turbine",
                                                 "dish",  "racing", "star"};
    return styles;
}

bool RimMesh::IsStyle(const std::string& style) {
    const auto& s = Styles();
    return std::find(s.begin(), s.end(), style) != s.end();
}

MeshPtr RimMesh::Build(const std::string& style, int spokes, float radius, float width) {
    FacetMesh m("Rim");
    const int seg = 28;
    const float hw = width * 0.45f, face = -hw * 0.55f, lip = radius * 0.9f, hub = radius * 0.22f;
    // Lip, barrel and the hub with its centre cap and wheel nuts.
    FaceRing(m, -hw, lip, radius, seg, true);
    Band(m, -hw, hw, radius, seg, false);
    Band(m, -hw, face, lip, seg, false);
    FaceRing(m, face, 0.0f, hub, 12, true);
    m.Tube(Vec3(face, 0, 0), Vec3(face - 0.02f, 0, 0), hub * 0.55f, 10);
    for (int i = 0; i < 5; ++i) {
        Vec3 p = Polar(face, hub * 0.72f, kTau * i / 5);
        m.Tube(p, p - Vec3(0.015f, 0, 0), 0.011f, 6);
    }
    if (style == "dish") {
        // A pressed steel dish with round vents and a ring of rivets.
        FaceRing(m, face + 0.01f, hub, lip, seg, true);
        for (int i = 0; i < spokes; ++i) {
            Vec3 p = Polar(face + 0.005f, (hub + lip) * 0.5f, kTau * (i + 0.5f) / spokes);
            m.Tube(p, p - Vec3(0.008f, 0, 0), (lip - hub) * 0.22f, 8);
        }
        for (int i = 0; i < 16; ++i) {
            Vec3 p = Polar(-hw, (lip + radius) * 0.5f, kTau * i / 16);
            m.Tube(p, p - Vec3(0.012f, 0, 0), 0.01f, 5);
        }
    } else {
        Spokes(m, style, spokes, face, hub * 0.8f, lip + 0.005f);
    }
    return m.Take();
}

MeshPtr RimMesh::Brake(float radius, float width) {
    FacetMesh m("Brake");
    const float x = width * 0.2f, r = radius * 0.78f;
    m.Tube(Vec3(x, 0, 0), Vec3(x + 0.03f, 0, 0), r, 24);
    // The caliper clamps the disc's rear top.
    m.Box(Polar(x + 0.015f, r * 0.85f, 2.3f), Vec3(0.07f, 0.12f, r * 0.5f), Vec3(-2.3f * 57.3f + 90, 0, 0));
    return m.Take();
}
