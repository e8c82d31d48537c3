#include "garage/TyreMesh.h"

#include <algorithm>
#include <cmath>

#include "garage/FacetMesh.h"

using namespace platform;

namespace {

constexpr float kTau = 6.2831853f;
constexpr int kBlocks = 14;      // tread blocks round the tyre
constexpr int kSideFacets = 16;  // facets round a sidewall

Vec3 Polar(float x, float r, float a) {
    return {x, r * std::cos(a), r * std::sin(a)};
}

// One raised block: from angle a0 to a1, across x0..x1, standing from r0 up to r1.
void Block(FacetMesh& m, float x0, float x1, float a0, float a1, float r0, float r1, float v0, float v1) {
    const Vec3 inside((x0 + x1) * 0.5f, 0, 0);
    const Vec3 mid = Polar((x0 + x1) * 0.5f, (r0 + r1) * 0.5f, (a0 + a1) * 0.5f);
    m.Face({Polar(x0, r1, a0), Polar(x1, r1, a0), Polar(x1, r1, a1), Polar(x0, r1, a1)}, inside,
           {{0, v0}, {1, v0}, {1, v1}, {0, v1}});
    m.Face({Polar(x0, r0, a0), Polar(x1, r0, a0), Polar(x1, r1, a0), Polar(x0, r1, a0)}, mid);
    m.Face({Polar(x0, r0, a1), Polar(x1, r0, a1), Polar(x1, r1, a1), Polar(x0, r1, a1)}, mid);
    m.Face({Polar(x0, r0, a0), Polar(x0, r0, a1), Polar(x0, r1, a1), Polar(x0, r1, a0)}, mid);
    m.Face({Polar(x1, r0, a0), Polar(x1, r0, a1), Polar(x1, r1, a1), Polar(x1, r1, a0)}, mid);
}

}  // namespace

MeshPtr TyreMesh::Tread(float radius, float width) {
    FacetMesh m("TyreTread");
    const float hw = width * 0.5f, edge = hw - width * 0.1f;
    const float depth = std::max(radius * 0.035f, 0.006f), base = radius - depth;
    const float pitch = kTau / kBlocks;
    for (int i = 0; i < kBlocks; ++i) {
        const float a0 = pitch * i, a1 = a0 + pitch * 0.7f, a2 = pitch * (i + 1);
        // Each block shows half the tread texture's pattern; the groove floor runs on to the next.
        const float v0 = (i % 2) * 0.5f, v1 = v0 + 0.5f;
        Block(m, -edge, edge, a0, a1, base, radius, v0, v1);
        m.Face({Polar(-edge, base, a1), Polar(edge, base, a1), Polar(edge, base, a2), Polar(-edge, base, a2)},
               Vec3(0));
    }
    return m.Take();
}

MeshPtr TyreMesh::Sidewalls(float radius, float width) {
    FacetMesh m("TyreSidewalls");
    const float hw = width * 0.5f, edge = hw - width * 0.1f;
    const float base = radius - std::max(radius * 0.035f, 0.006f);
    // The profile from the tread's edge over the shoulder, out over the bulge and in to the bead at
    // the rim; v runs along it (the lettering band is the middle of the texture).
    struct P {
        float x, r, v;
    };
    const P profile[] = {{edge, base, 0.0f},
                         {hw, radius * 0.9f, 0.3f},
                         {hw + width * 0.03f, radius * 0.76f, 0.6f},
                         {hw * 0.9f, radius * 0.62f, 1.0f}};
    for (const float side : {-1.0f, 1.0f}) {
        for (size_t k = 0; k + 1 < std::size(profile); ++k) {
            const P& a = profile[k];
            const P& b = profile[k + 1];
            for (int i = 0; i < kSideFacets; ++i) {
                const float t0 = kTau * i / kSideFacets, t1 = kTau * (i + 1) / kSideFacets;
                const float u0 = float(i) / kSideFacets * 6, u1 = float(i + 1) / kSideFacets * 6;
                m.Face({Polar(side * a.x, a.r, t0), Polar(side * b.x, b.r, t0), Polar(side * b.x, b.r, t1),
                        Polar(side * a.x, a.r, t1)},
                       Polar(0, radius * 0.8f, (t0 + t1) * 0.5f),
                       {{u0, a.v}, {u0, b.v}, {u1, b.v}, {u1, a.v}});
            }
        }
    }
    return m.Take();
}

MaterialPtr TyreMesh::SidewallMaterial() {
    static const MaterialPtr material = [] {
        auto mat = std::make_shared<Material>("TyreSidewall");
        auto tex = std::make_shared<Texture>("TyreSidewall", 64, 16);
        for (int y = 0; y < tex->height; ++y)
            for (int x = 0; x < tex->width; ++x) {
                // A ring of raised letters round the bulge: short bars with gaps between words.
                const bool band = y >= 6 && y <= 9;
                const bool letter = band && (x % 4 != 3) && (x % 32 < 22) && !((x + y) % 7 == 0);
                const float g = letter ? 0.27f : (band ? 0.12f : 0.09f);
                tex->SetPixel(x, y, Color(g, g, g * 1.05f, 1));
            }
        mat->SetMainTexture(tex);
        mat->SetColor(Color(1, 1, 1, 1));
        mat->SetFloat("_Glossiness", 0.15f);
        return mat;
    }();
    return material;
}
