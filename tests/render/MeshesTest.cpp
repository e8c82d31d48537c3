#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Meshes.h"

using namespace platform;

namespace {

// Signed volume by the divergence theorem: positive only for a closed mesh whose faces all point out.
float SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                   &c = m.vertices[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// Buffers agree in length, indices stay in range, normals are unit length and every triangle's
// front face (counter-clockwise) agrees with its vertex normals, so back-face culling keeps it.
void ExpectWellFormed(const Mesh& m, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uvs.size(), m.vertices.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    int disagreeing = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        Vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        if (glm::length(face) < 1e-10f) continue;
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0) ++disagreeing;
    }
    EXPECT_EQ(disagreeing, 0);
}

struct SolidCase {
    std::string name;
    std::function<MeshPtr()> build;
    float volume;     // expected enclosed volume
    float tolerance;  // relative, for shapes approximated by facets
    Vec3 boundsMin, boundsMax;
};

void PrintTo(const SolidCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosedSolids : public ::testing::TestWithParam<SolidCase> {};

TEST_P(ClosedSolids, AreClosedFacingOutAndSizedAsAsked) {
    const SolidCase& c = GetParam();
    MeshPtr m = c.build();
    ExpectWellFormed(*m, c.name);
    EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * c.tolerance);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m->bounds.min()[k], c.boundsMin[k], 1e-4f) << "axis " << k;
        EXPECT_NEAR(m->bounds.max()[k], c.boundsMax[k], 1e-4f) << "axis " << k;
    }
}

const float kPi = math::kPi;

INSTANTIATE_TEST_SUITE_P(
    Builders, ClosedSolids,
    ::testing::Values(
        SolidCase{"Box",
                  [] {
                      return meshes::Box({2, 3, 4});
                  },
                  24,
                  1e-4f,
                  {-1, -1.5f, -2},
                  {1, 1.5f, 2}},
        SolidCase{"Wedge",
                  [] {
                      return meshes::Wedge({4, 2, 10});
                  },
                  40,
                  1e-4f,
                  {-2, 0, -5},
                  {2, 2, 5}},
        SolidCase{
            "Cylinder", [] { return meshes::Cylinder(1, 2, 64); }, 2 * kPi, 0.01f, {-1, -1, -1}, {1, 1, 1}},
        SolidCase{"Sphere",
                  [] { return meshes::Sphere(2, 48, 32); },
                  4.0f / 3 * kPi * 8,
                  0.02f,
                  {-2, -2, -2},
                  {2, 2, 2}},
        SolidCase{"Torus",
                  [] { return meshes::Torus(3, 0.5f, 64, 24); },
                  2 * kPi* kPi * 3 * 0.25f,
                  0.02f,
                  {-3.5f, -3.5f, -0.5f},
                  {3.5f, 3.5f, 0.5f}},
        // Frustum-like solid: base 2x2, top 1x1, height 3 -> h/3 (A1 + A2 + sqrt(A1 A2)).
        SolidCase{"TaperedBox",
                  [] {
                      return meshes::TaperedBox({2, 2}, {1, 1}, 3);
                  },
                  7,
                  1e-4f,
                  {-1, 0, -1},
                  {1, 3, 1}},
        SolidCase{"TaperedBoxSheared",
                  [] {
                      return meshes::TaperedBox({2, 2}, {1, 1}, 3, 0.5f);
                  },
                  7,
                  1e-4f,
                  {-1, 0, -1},
                  {1, 3, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshBuilders, OpenPartsAreWellFormedAndSitWhereTheCarExpectsThem) {
    MeshPtr wheel = meshes::Wheel(0.35f, 0.25f);
    ExpectWellFormed(*wheel, "Wheel");
    // The axle is X: the tyre spans its width along X and its diameter in Y and Z.
    EXPECT_NEAR(wheel->bounds.size.x, 0.25f, 1e-4f);
    EXPECT_NEAR(wheel->bounds.size.y, 0.70f, 1e-3f);
    EXPECT_NEAR(wheel->bounds.size.z, 0.70f, 1e-3f);
    EXPECT_NEAR(glm::length(wheel->bounds.center), 0.0f, 1e-3f);
    // Open surface, so no volume check: every normal must still face away from the hub to be lit.
    for (size_t i = 0; i < wheel->vertices.size(); ++i)
        ASSERT_GT(glm::dot(wheel->normals[i], wheel->vertices[i]), 0.0f) << "vertex " << i;

    MeshPtr rim = meshes::Rim(0.22f, 0.25f, 5);
    ExpectWellFormed(*rim, "Rim");
    EXPECT_LE(rim->bounds.max().y, 0.22f + 1e-4f);
    EXPECT_LT(rim->bounds.size.x, 0.25f);  // sits inside the tyre's width

    for (auto& [name, mesh] : {std::pair{"Spoiler", meshes::Spoiler(1.4f, 0.35f, 0.3f)},
                               std::pair{"Scoop", meshes::Scoop(0.5f, 0.12f, 0.6f)}}) {
        ExpectWellFormed(*mesh, name);
        EXPECT_NEAR(mesh->bounds.min().y, 0.0f, 1e-4f) << name;  // stands on its mount point
        EXPECT_GT(SignedVolume(*mesh), 0.0f) << name;
    }
    MeshPtr spoiler = meshes::Spoiler(1.4f, 0.35f, 0.3f);
    EXPECT_NEAR(spoiler->bounds.max().y, 0.35f, 1e-4f);
    EXPECT_NEAR(spoiler->bounds.size.x, 1.4f, 1e-4f);
}

TEST(MeshBuilders, CarBodyIsAClosedBodyOfTheRequestedSize) {
    meshes::CarBodyShape shape;
    shape.length = 4.0f;
    shape.width = 1.8f;
    shape.bodyHeight = 0.7f;
    shape.groundClearance = 0.2f;
    shape.cabinHeight = 0.5f;
    MeshPtr body = meshes::CarBody(shape);
    ExpectWellFormed(*body, "CarBody");
    EXPECT_GT(SignedVolume(*body), 0.0f);
    EXPECT_NEAR(body->bounds.min().y, 0.2f, 1e-4f);  // floor at the ground clearance
    EXPECT_NEAR(body->bounds.max().y, 1.2f, 1e-4f);  // bonnet line plus cabin
    EXPECT_NEAR(body->bounds.size.x, 1.8f, 1e-4f);
    EXPECT_GT(body->bounds.size.z, 4.0f);  // bumpers stand proud of the hull
    EXPECT_LT(body->bounds.size.z, 4.3f);
}

TEST(MeshBuilders, PlaneFacesUpAndTilesItsTexture) {
    MeshPtr p = meshes::Plane(10, 20, 4, {2, 5});
    ExpectWellFormed(*p, "Plane");
    EXPECT_EQ(p->vertices.size(), 25u);
    EXPECT_EQ(p->indices.size(), 4u * 4u * 6u);
    for (const Vec3& n : p->normals) EXPECT_EQ(n, Vec3(0, 1, 0));
    Vec2 maxUv(0);
    for (const Vec2& uv : p->uvs) maxUv = glm::max(maxUv, uv);
    EXPECT_EQ(maxUv, Vec2(2, 5));
    EXPECT_NEAR(p->bounds.size.x, 10, 1e-4f);
    EXPECT_NEAR(p->bounds.size.z, 20, 1e-4f);
}

TEST(MeshBuilders, AppendMovesPartsAndKeepsMirroredPartsFacingOut) {
    Mesh merged;
    MeshPtr box = meshes::Box({1, 1, 1});
    meshes::Append(merged, *box, glm::translate(Mat4(1.0f), Vec3(5, 0, 0)));
    // A mirrored copy (negative scale, as for a left-hand part) must not turn inside out.
    meshes::Append(merged, *box, glm::scale(glm::translate(Mat4(1.0f), Vec3(-5, 0, 0)), Vec3(-1, 2, 1)));
    ExpectWellFormed(merged, "merged");
    EXPECT_NEAR(SignedVolume(merged), 1.0f + 2.0f, 1e-4f);
    EXPECT_NEAR(merged.bounds.min().x, -5.5f, 1e-4f);
    EXPECT_NEAR(merged.bounds.max().x, 5.5f, 1e-4f);
    EXPECT_NEAR(merged.bounds.max().y, 1.0f, 1e-4f);
    EXPECT_EQ(merged.indices.size(), 2 * box->indices.size());
}

TEST(MeshBuilders, DegenerateRequestsStillGiveUsableMeshes) {
    // Too few segments are raised to the smallest that makes a solid; a taper to a point drops its top.
    EXPECT_GT(SignedVolume(*meshes::Cylinder(1, 1, 0)), 0.0f);
    EXPECT_GT(SignedVolume(*meshes::Sphere(1, 1, 1)), 0.0f);
    MeshPtr pyramid = meshes::TaperedBox({2, 2}, {0, 0}, 3);
    ExpectWellFormed(*pyramid, "pyramid");
    EXPECT_NEAR(SignedVolume(*pyramid), 4.0f, 1e-4f);
}

}  // namespace
