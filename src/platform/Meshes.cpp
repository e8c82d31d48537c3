/*
 * Builds meshes in code: the Add helpers append vertices and triangles to a mesh, and the shape
 * builders combine them and pass the result to Finish, which names it and computes its bounds.
 * Flat-sided solids go through AddFace, which turns each polygon away from an interior point, so
 * its corners may run either way round. Curved shapes share vertices between neighbouring
 * segments, which shades them smoothly. AddTriangle takes its winding from the normals, so
 * vertices must be in the mesh, with correct normals, before a triangle uses them.
 */
#include "platform/Meshes.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace platform::meshes {

namespace {

constexpr float kTau = 2.0f * math::kPi;

// The three arrays grow together, so the returned index is valid in each of them.
uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle, ordered so that its front face agrees with the vertex normals.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    // The cross product gives the side that a, b, c face in this order; if it points against the
    // summed normals, swapping two corners flips it.
    Vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    Vec3 hint = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(face, hint) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat convex polygon of a convex solid whose centre is `centre`: the face is turned outwards and
// gets a planar texture mapping that spans 0..1 over the face.
void AddFace(Mesh& m, std::vector<Vec3> pts, const Vec3& centre) {
    // Newell's sum over the edges, which still works when some corners coincide. Its length is
    // twice the area: a unit square in the XY plane gives (0, 0, 2) or (0, 0, -2), depending on
    // direction.
    Vec3 n(0);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec3& a = pts[i];
        const Vec3& b = pts[(i + 1) % pts.size()];
        n += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    if (glm::length(n) < 1e-9f) return;  // degenerate (a collapsed taper)
    n = glm::normalize(n);
    Vec3 mid(0);
    for (const Vec3& p : pts) mid += p;
    mid /= float(pts.size());
    // The centre lies behind each face of a convex solid, so a normal that points towards it is
    // reversed. The corners are reversed too, which makes the last one listed the new pts[0].
    if (glm::dot(n, mid - centre) < 0) {
        std::reverse(pts.begin(), pts.end());
        n = -n;
    }
    // Texture axes: u along the first edge that is not parallel to the normal, v across.
    Vec3 t(0);
    // Passes over corners that coincide with pts[0]. One that differs must exist, because the area
    // test above succeeded.
    for (size_t i = 1; i < pts.size() && glm::length(t) < 1e-6f; ++i) t = pts[i] - pts[0];
    t = glm::normalize(t);
    Vec3 bt = glm::cross(n, t);
    // The limits start inverted so that the first point sets all four.
    float u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
    for (const Vec3& p : pts) {
        float u = glm::dot(p - pts[0], t), v = glm::dot(p - pts[0], bt);
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    // The floor keeps the divisions below finite on a very thin face. With u from -1 to 3, du is 4
    // and a corner at u = 1 maps to (1 + 1) / 4 = 0.5.
    float du = std::max(u1 - u0, 1e-6f), dv = std::max(v1 - v0, 1e-6f);
    uint32_t first = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec3 d = pts[i] - pts[0];
        uint32_t idx = AddVertex(m, pts[i], n, {(glm::dot(d, t) - u0) / du, (glm::dot(d, bt) - v0) / dv});
        if (i == 0) first = idx;
    }
    // A fan from the first corner, which fits since the polygon is convex: a quad becomes 0, 1, 2
    // and 0, 2, 3.
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        AddTriangle(m, first, first + uint32_t(i), first + uint32_t(i + 1));
}

// Eight corners of a hexahedron as the faces of a convex solid: corner bit 0 is +x, bit 1 is +y,
// bit 2 is +z.
void AddHexahedron(Mesh& m, const Vec3 (&c)[8]) {
    Vec3 centre(0);
    for (const Vec3& p : c) centre += p;
    centre /= 8.0f;
    // Each list walks round the edge of its face; 0, 1, 2, 3 would cut across it and form a bow
    // tie.
    AddFace(m, {c[0], c[1], c[3], c[2]}, centre);  // -z
    AddFace(m, {c[4], c[5], c[7], c[6]}, centre);  // +z
    AddFace(m, {c[0], c[1], c[5], c[4]}, centre);  // -y
    AddFace(m, {c[2], c[3], c[7], c[6]}, centre);  // +y
    AddFace(m, {c[0], c[2], c[6], c[4]}, centre);  // -x
    AddFace(m, {c[1], c[3], c[7], c[5]}, centre);  // +x
}

void AddBox(Mesh& m, const Vec3& centre, const Vec3& size) {
    Vec3 h = size * 0.5f;
    Vec3 c[8];
    // The bits of i choose the signs: i = 5 is binary 101, so +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        c[i] = centre + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    AddHexahedron(m, c);
}

// base is the middle of the bottom face, and the y of baseXZ and topXZ is a size along z.
// topOffsetZ shifts just the top, which leans the box.
void AddTaperedBox(Mesh& m, const Vec3& base, const Vec2& baseXZ, const Vec2& topXZ, float height,
                   float topOffsetZ) {
    Vec3 c[8];
    for (int i = 0; i < 8; ++i) {
        bool top = (i & 2) != 0;
        Vec2 s = (top ? topXZ : baseXZ) * 0.5f;
        c[i] = base + Vec3((i & 1) ? s.x : -s.x, top ? height : 0.0f,
                           ((i & 4) ? s.y : -s.y) + (top ? topOffsetZ : 0.0f));
    }
    AddHexahedron(m, c);
}

// Surface of revolution about the X axis. profile holds (x, radius) points; each segment between two
// points gets its own ring of vertices so edges stay sharp. uv.u runs around (0..1), uv.v along the profile.
void AddLatheX(Mesh& m, const std::vector<Vec2>& profile, int segments) {
    // The whole profile length scales v, so texture is spread by distance: segments of 1, 2 and 1
    // put the middle one at v = 0.25 to 0.75.
    float total = 0;
    for (size_t i = 1; i < profile.size(); ++i) total += glm::length(profile[i] - profile[i - 1]);
    float run = 0;
    for (size_t i = 1; i < profile.size(); ++i) {
        Vec2 a = profile[i - 1], b = profile[i];
        Vec2 d = b - a;
        float len = glm::length(d);
        // A segment without length has no direction, and normalizing it would give NaN.
        if (len < 1e-6f) continue;
        // The profile runs -x to +x over the top, so the outward side is to the left of the direction.
        Vec2 pn = glm::normalize(Vec2(-d.y, d.x));
        float va = run / total, vb = (run + len) / total;
        run += len;
        uint32_t start = static_cast<uint32_t>(m.vertices.size());
        // One column more than segments: the last repeats the first position with u = 1. Reusing
        // column 0 would run the texture backwards across the final segment.
        for (int s = 0; s <= segments; ++s) {
            float ang = kTau * s / segments;
            float cy = std::cos(ang), sz = std::sin(ang);
            // Both ends of the segment get this normal, so shading is smooth around the axis and
            // breaks at each profile point.
            Vec3 n = glm::normalize(Vec3(pn.x, pn.y * cy, pn.y * sz));
            float u = float(s) / segments;
            AddVertex(m, {a.x, a.y * cy, a.y * sz}, n, {u, va});
            AddVertex(m, {b.x, b.y * cy, b.y * sz}, n, {u, vb});
        }
        for (int s = 0; s < segments; ++s) {
            // Even offsets lie on the a ring and odd ones on the b ring, so i0, i0 + 1, i0 + 3, i0
            // + 2 go round one quad.
            uint32_t i0 = start + 2 * s;
            AddTriangle(m, i0, i0 + 1, i0 + 3);
            AddTriangle(m, i0, i0 + 3, i0 + 2);
        }
    }
}

// Takes over the arrays of m, so the caller must not read m afterwards. Bounds are computed here,
// once all vertices are in.
MeshPtr Finish(Mesh&& m, const std::string& name) {
    auto out = std::make_shared<Mesh>(std::move(m));
    out->name = name;
    out->RecalculateBounds();
    ++out->version;
    return out;
}

}  // namespace

// Centred on the origin, whereas Wedge and TaperedBox stand on y = 0.
MeshPtr Box(const Vec3& size) {
    Mesh m;
    AddBox(m, Vec3(0), size);
    return Finish(std::move(m), "Box");
}

MeshPtr Wedge(const Vec3& size) {
    Mesh m;
    float hx = size.x / 2, hz = size.z / 2, h = size.y;
    // The centroid of the triangular side, which is inside the solid: the mean of y = 0, 0, h is h
    // / 3, and of z = -hz, hz, hz is hz / 3.
    Vec3 centre(0, h / 3, hz / 3);
    Vec3 bl(-hx, 0, -hz), br(hx, 0, -hz), fl(-hx, 0, hz), fr(hx, 0, hz), tl(-hx, h, hz), tr(hx, h, hz);
    AddFace(m, {bl, br, fr, fl}, centre);  // base
    AddFace(m, {bl, br, tr, tl}, centre);  // slope
    AddFace(m, {fl, fr, tr, tl}, centre);  // front wall
    AddFace(m, {bl, fl, tl}, centre);
    AddFace(m, {br, fr, tr}, centre);
    return Finish(std::move(m), "Wedge");
}

MeshPtr Cylinder(float radius, float height, int segments) {
    // Three sides are the fewest that enclose a volume.
    segments = std::max(segments, 3);
    Mesh m;
    float hy = height / 2;
    for (int s = 0; s <= segments; ++s) {
        float a = kTau * s / segments;
        Vec3 n(std::cos(a), 0, std::sin(a));
        float u = float(s) / segments;
        AddVertex(m, {n.x * radius, -hy, n.z * radius}, n, {u, 0});
        AddVertex(m, {n.x * radius, hy, n.z * radius}, n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t i0 = 2 * s;
        AddTriangle(m, i0, i0 + 1, i0 + 3);
        AddTriangle(m, i0, i0 + 3, i0 + 2);
    }
    // The caps need vertices of their own, since their normals point along y while the side's
    // point outwards at the same positions.
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n(0, side, 0);
        uint32_t c = AddVertex(m, {0, side * hy, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            AddVertex(m, {std::cos(a) * radius, side * hy, std::sin(a) * radius}, n,
                      {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        // The same order serves both caps, because AddTriangle turns it to match each normal.
        for (int s = 0; s < segments; ++s) AddTriangle(m, c, c + 1 + s, c + 2 + s);
    }
    return Finish(std::move(m), "Cylinder");
}

MeshPtr Plane(float width, float depth, int subdivisions, Vec2 uvRepeat) {
    // At least one cell, which also avoids dividing by zero below.
    subdivisions = std::max(subdivisions, 1);
    Mesh m;
    for (int z = 0; z <= subdivisions; ++z)
        for (int x = 0; x <= subdivisions; ++x) {
            float fx = float(x) / subdivisions, fz = float(z) / subdivisions;
            AddVertex(m, {(fx - 0.5f) * width, 0, (fz - 0.5f) * depth}, {0, 1, 0},
                      {fx * uvRepeat.x, fz * uvRepeat.y});
        }
    // Vertices are stored row by row along x. With 2 subdivisions row is 3, and the cell at z = 1,
    // x = 0 uses 3, 6, 7 and 3, 7, 4.
    uint32_t row = subdivisions + 1;
    for (int z = 0; z < subdivisions; ++z)
        for (int x = 0; x < subdivisions; ++x) {
            uint32_t i = z * row + x;
            AddTriangle(m, i, i + row, i + row + 1);
            AddTriangle(m, i, i + row + 1, i + 1);
        }
    return Finish(std::move(m), "Plane");
}

// The ring lies in the XY plane with its hole along z. majorRadius reaches the middle of the tube,
// so radii 1 and 0.25 give an outer radius of 1.25.
MeshPtr Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    Mesh m;
    for (int i = 0; i <= majorSegments; ++i) {
        float u = kTau * i / majorSegments;
        for (int j = 0; j <= minorSegments; ++j) {
            float v = kTau * j / minorSegments;
            Vec3 n(std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v));
            Vec3 ring(std::cos(u) * majorRadius, std::sin(u) * majorRadius, 0);
            AddVertex(m, ring + n * minorRadius, n, {float(i) / majorSegments, float(j) / minorSegments});
        }
    }
    uint32_t row = minorSegments + 1;
    for (int i = 0; i < majorSegments; ++i)
        for (int j = 0; j < minorSegments; ++j) {
            uint32_t a = i * row + j;
            AddTriangle(m, a, a + row, a + row + 1);
            AddTriangle(m, a, a + row + 1, a + 1);
        }
    return Finish(std::move(m), "Torus");
}

MeshPtr Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    // Rings run from the +y pole down to the -y pole. A pole is a full row of vertices at one
    // position, so each segment keeps its own u there.
    for (int r = 0; r <= rings; ++r) {
        float phi = math::kPi * r / rings;
        for (int s = 0; s <= segments; ++s) {
            float th = kTau * s / segments;
            Vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            AddVertex(m, n * radius, n, {float(s) / segments, 1.0f - float(r) / rings});
        }
    }
    uint32_t row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = r * row + s;
            // At a pole one side of the quad shrinks to a point, so the triangle with no area is
            // left out. With 2 rings and 8 segments that leaves 16 triangles.
            if (r != 0) AddTriangle(m, a, a + row, a + 1);
            if (r != rings - 1) AddTriangle(m, a + 1, a + row, a + row + 1);
        }
    return Finish(std::move(m), "Sphere");
}

MeshPtr TaperedBox(const Vec2& baseXZ, const Vec2& topXZ, float height, float topOffsetZ) {
    Mesh m;
    AddTaperedBox(m, Vec3(0), baseXZ, topXZ, height, topOffsetZ);
    return Finish(std::move(m), "TaperedBox");
}

MeshPtr CarBody(const CarBodyShape& s) {
    Mesh m;
    // The hull keeps some thickness even when the clearance reaches the body height.
    float hullHeight = std::max(s.bodyHeight - s.groundClearance, 0.05f);
    // At the upper limit the top keeps 1 - 0.45 = 55% of the length and 1 - 0.225 = 77.5% of the
    // width.
    float taper = std::clamp(s.noseTaper, 0.0f, 0.45f);
    AddTaperedBox(m, {0, s.groundClearance, 0}, {s.width, s.length},
                  {s.width * (1 - taper * 0.5f), s.length * (1 - taper)}, hullHeight, 0);
    // Cabin: narrower glasshouse with a raked windscreen (top shifted back).
    AddTaperedBox(m, {0, s.bodyHeight, s.cabinOffsetZ}, {s.width * 0.86f, s.cabinLength},
                  {s.width * 0.72f, s.cabinLength * 0.62f}, s.cabinHeight, -s.cabinLength * 0.08f);
    // Bumpers slightly proud of the hull at both ends.
    float bumperH = hullHeight * 0.35f;
    // Each bumper is 0.12 deep and centred 0.04 beyond the hull's base, so it reaches 0.02 into
    // the hull and 0.10 out of it.
    for (float end : {-1.0f, 1.0f})
        AddBox(m, {0, s.groundClearance + bumperH * 0.5f, end * (s.length * 0.5f + 0.04f)},
               {s.width * 0.94f, bumperH, 0.12f});
    return Finish(std::move(m), "CarBody");
}

MeshPtr Wheel(float radius, float width, int segments) {
    Mesh m;
    float hw = width / 2, inner = radius * 0.62f, shoulder = radius * 0.93f, edge = width * 0.12f;
    // Goes up the -x wall, across the tread and down the +x wall, the order AddLatheX needs for
    // outward normals. The inside is left open below the inner radius.
    AddLatheX(m,
              {{-hw, inner},
               {-hw, shoulder},
               {-hw + edge, radius},
               {hw - edge, radius},
               {hw, shoulder},
               {hw, inner}},
              std::max(segments, 6));
    return Finish(std::move(m), "Wheel");
}

MeshPtr Rim(float radius, float width, int spokes, int segments) {
    Mesh m;
    float hw = width * 0.45f;
    segments = std::max(segments, 6);
    // Barrel (seen through the spokes) and a hub, both open surfaces of revolution.
    AddLatheX(m, {{-hw, radius}, {hw, radius}}, segments);
    AddLatheX(m,
              {{-hw * 0.6f, 0.001f},
               {-hw * 0.6f, radius * 0.22f},
               {hw * 0.6f, radius * 0.22f},
               {hw * 0.6f, 0.001f}},
              segments);
    // Spokes: boxes from the hub to the barrel, turned about the axle.
    spokes = std::max(spokes, 1);
    Mesh spoke;
    float len = radius * 0.8f;
    // Spans 0.2 to 1.0 of the radius: the inner end is buried in the hub, which reaches 0.22, and
    // the outer end meets the barrel.
    AddBox(spoke, {0, radius * 0.2f + len * 0.5f, 0}, {width * 0.5f, len, radius * 0.18f});
    for (int i = 0; i < spokes; ++i) {
        // Each angle is computed from i, so rounding does not build up; 5 spokes stand 72 degrees
        // apart.
        Mat4 r = glm::rotate(Mat4(1.0f), kTau * i / spokes, Vec3(1, 0, 0));
        Append(m, spoke, r);
    }
    return Finish(std::move(m), "Rim");
}

MeshPtr Spoiler(float width, float height, float chord) {
    Mesh m;
    float wingT = std::max(chord * 0.12f, 0.02f);
    // Starts one thickness below height, so the top of the wing ends exactly at height.
    AddTaperedBox(m, {0, height - wingT, 0}, {width, chord}, {width, chord * 0.8f}, wingT, -chord * 0.1f);
    // On each side, a strut from y = 0 to the wing's underside and an end plate three thicknesses
    // tall, its top level with the wing and its outer face at half the width.
    for (float side : {-1.0f, 1.0f}) {
        AddBox(m, {side * width * 0.3f, (height - wingT) * 0.5f, 0}, {0.05f, height - wingT, chord * 0.4f});
        AddBox(m, {side * (width * 0.5f - 0.01f), height - wingT * 1.5f, 0}, {0.02f, wingT * 3, chord});
    }
    return Finish(std::move(m), "Spoiler");
}

MeshPtr Scoop(float width, float height, float length) {
    Mesh m;
    float hw = width / 2, tw = width * 0.4f, hl = length / 2;
    // Only has to lie inside the solid: the roof at this z is at 0.64 of the height, well above
    // 0.3.
    Vec3 centre(0, height * 0.3f, hl * 0.2f);
    Vec3 bl(-hw, 0, -hl), br(hw, 0, -hl), fl(-hw, 0, hl), fr(hw, 0, hl);
    Vec3 ftl(-tw, height, hl), ftr(tw, height, hl), btl(-tw * 0.6f, height * 0.1f, -hl),
        btr(tw * 0.6f, height * 0.1f, -hl);
    AddFace(m, {bl, br, fr, fl}, centre);
    AddFace(m, {btl, btr, ftr, ftl}, centre);
    AddFace(m, {fl, fr, ftr, ftl}, centre);
    AddFace(m, {bl, br, btr, btl}, centre);
    // These four corners are not in one plane, so the two triangles share an averaged normal.
    AddFace(m, {bl, fl, ftl, btl}, centre);
    AddFace(m, {br, fr, ftr, btr}, centre);
    return Finish(std::move(m), "Scoop");
}

// into and part must be different meshes: the loop reads part's size while into grows.
void Append(Mesh& into, const Mesh& part, const Mat4& transform) {
    // Taken before any vertex is added; it shifts the part's indices to where its vertices land.
    uint32_t base = static_cast<uint32_t>(into.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing. The transform must be invertible.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform, such as a scale of (-1, 1, 1), reverses the winding; the swap below
    // restores it.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        into.vertices.push_back(Vec3(transform * Vec4(part.vertices[i], 1.0f)));
        // Missing normals and uvs are filled in, so that each appended vertex has an entry in all
        // three arrays.
        Vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : Vec3(0, 1, 0);
        into.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0));
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2(0));
    }
    // An incomplete triangle at the end of the index list is dropped.
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        if (mirrored) std::swap(b, c);
        into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
    }
    into.RecalculateBounds();
    ++into.version;
}

}  // namespace platform::meshes
