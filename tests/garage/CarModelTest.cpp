/*
 * Checks the shipped cars as built objects: how much they draw, how their panels hinge and when
 * their boost flame shows. Each test makes its own engine and catalogue, instantiates cars from
 * the holder's list and finds parts by name in the car's hierarchy. The first two tests read mesh
 * vertices and indices without stepping the engine; the flame test steps it, since the flame
 * follows the driver's input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/Data_Info_Handler.h"
#include "garage/Door.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// The directory is declared before the engine, so it is destroyed after it and the engine's data
// path lasts as long as the engine does.
struct Shipped {
    testing_support::TempDir dir;
    std::unique_ptr<Engine> engine;
    Shipped() {
        EngineConfig config;
        config.dataDir = dir.str();
        engine = std::make_unique<Engine>(config);
        CatalogueHolder::Build(CatalogueLoader::ContentDir());
    }
    // Readable only once Build has run in the constructor, which creates the instance dereferenced
    // here.
    const std::vector<Template>& cars() const { return Data_Info_Handler::instance->garageData->Cars; }
};

// World-space corners of every vertex of a renderer's mesh.
Bounds WorldBounds(GameObject* o) {
    auto* r = o->GetComponent<MeshRenderer>();
    Bounds b;
    bool first = true;
    Mat4 m = o->transform().localToWorldMatrix();
    for (const Vec3& v : r->mesh->vertices) {
        Vec3 w(m * Vec4(v, 1));
        // The first vertex sets the box, so the default box cannot stretch the result. A mesh with
        // no vertices returns that default.
        if (first) b.SetMinMax(w, w), first = false;
        b.Encapsulate(w);
    }
    return b;
}

}  // namespace

// Each shipped car is a model of its own within the triangle budget, with glass, lamps and trim.
TEST(CarModel, EveryCarIsItsOwnModelWithinTheTriangleBudget) {
    Shipped s;
    // A signature is the six index counts in part order. Two cars whose counts all agree fail as
    // the same model, even if their vertices differ.
    std::set<std::vector<size_t>> signatures;
    for (size_t i = 0; i < s.cars().size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* car = GameObject::Instantiate(s.cars()[i], Vec3(float(i) * 10, 0, 0), Quat(1, 0, 0, 0));
        size_t triangles = DrawnTriangles(car);
        EXPECT_GE(triangles, 2000u);
        EXPECT_LE(triangles, 10000u);
        std::vector<size_t> signature;
        for (const char* part : {"BodyMesh", "Glass", "Trim", "Chrome", "HeadLamps", "TailLamps"}) {
            GameObject* o = car->transform().Find(part) ? car->transform().Find(part)->gameObject() : nullptr;
            ASSERT_NE(o, nullptr) << part;
            auto* r = o->GetComponent<MeshRenderer>();
            ASSERT_TRUE(r && r->mesh && !r->mesh->indices.empty()) << part;
            signature.push_back(r->mesh->indices.size());
        }
        EXPECT_TRUE(signatures.insert(signature).second) << "the same model as an earlier car";
    }
}

// Doors, bonnet and boot are the model's own panels on hinges: closed they lie on the body, opened to their
// Door's angles they swing clear of it about their own edge.
TEST(CarModel, OpeningPanelsSwingOnTheirHinges) {
    Shipped s;
    for (size_t i = 0; i < s.cars().size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* car = GameObject::Instantiate(s.cars()[i], Vec3(0), Quat(1, 0, 0, 0));
        Bounds body = WorldBounds(car->transform().Find("BodyMesh")->gameObject());
        for (const char* name : {"LeftDoor", "RightDoor", "Hood", "Trunk"}) {
            SCOPED_TRACE(name);
            Transform* hinge = car->transform().Find(name);
            ASSERT_NE(hinge, nullptr);
            GameObject* panel = hinge->Find(std::string(name) + "Panel")->gameObject();
            Bounds closed = WorldBounds(panel);
            // Half the surface area of the panel's box. A volume would vanish for a flat panel,
            // but this sum does not: 1.0 by 0.6 with no thickness still gives 0.6.
            EXPECT_GT(
                closed.size.x * closed.size.y + closed.size.y * closed.size.z + closed.size.x * closed.size.z,
                0.2f);
            // The body box is widened a little, so a panel lying slightly proud of the skin still
            // counts as on the body.
            Bounds grown = body;
            grown.size += Vec3(0.1f);
            EXPECT_TRUE(grown.Contains(closed.min()) && grown.Contains(closed.max()))
                << "closed panel off the body";
            // Gathers the vertices of the renderers under the hinge in world space. Both calls
            // walk the same unchanged hierarchy, so index v means the same vertex in before and
            // after.
            auto corners = [&] {
                std::vector<Vec3> out;
                for (MeshRenderer* r : hinge->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
                    Mat4 m = r->transform().localToWorldMatrix();
                    for (const Vec3& v : r->mesh->vertices) out.emplace_back(m * Vec4(v, 1));
                }
                return out;
            };
            std::vector<Vec3> before = corners();
            // Opened as the inspect buttons open it: to the angles of its Door.
            auto* door = hinge->gameObject()->GetComponent<Door>();
            ASSERT_NE(door, nullptr);
            // The pose is set directly on the transform with no engine step between, so only the
            // hinge's rotation separates the two sets of vertices.
            hinge->SetLocalEulerAngles(Vec3(door->rotationAngleX, door->rotationAngleY, 0));
            std::vector<Vec3> after = corners();
            // The edge on the hinge line stays put while the far edge swings clear.
            const Vec3 pivot = hinge->position(),
                       axis = door->rotationAngleX != 0 ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
            // With an axis of unit length, the length of the cross product is the distance from
            // the hinge line. For the y axis, an offset of (0.3, 5, 0.4) gives 0.5 whatever the
            // height. World axes serve because the car is placed unrotated.
            auto offAxis = [&](const Vec3& v) { return glm::length(glm::cross(v - pivot, axis)); };
            size_t nearest = 0;
            float farthest = 0;
            for (size_t v = 0; v < before.size(); ++v) {
                // The nearest vertex is chosen from the closed pose, before anything has moved.
                if (offAxis(before[v]) < offAxis(before[nearest])) nearest = v;
                farthest = std::max(farthest, glm::length(after[v] - before[v]));
            }
            // A vertex at distance r turned by an angle a moves 2r sin(a/2). At 60 degrees that
            // equals r, so a vertex 0.05 from the hinge passes and the far edge moves by the
            // panel's width.
            EXPECT_LT(glm::length(after[nearest] - before[nearest]), 0.1f);
            EXPECT_GT(farthest, 0.15f);
        }
    }
}

// The boost flames show while the driver boosts and go out when the boost is let go.
TEST(CarModel, BoostFlamesBurnOnlyWhileBoosting) {
    Shipped s;
    GameObject* ground = GameObject::Create("Ground");
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = Vec3(400, 1, 400);
    box->center = Vec3(0, -0.5f, 0);
    GameObject* car = GameObject::Instantiate(s.cars()[0], Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
    car->AddComponent<ScriptedDriver>()->script = [](int step) {
        VehicleInput in;
        in.throttle = 1;
        // Boost is held from step 20 up to and including step 59, while the throttle stays full
        // throughout, so the throttle alone must not light the flame.
        in.boost = step >= 20 && step < 60 ? 1.0f : 0.0f;
        return in;
    };
    Transform* flame = car->transform().Find("BoostFlame");
    ASSERT_NE(flame, nullptr);
    // The flame is checked after 10, 40 and 80 steps in all: before the boost, in the middle of
    // it, and well after its end.
    for (int i = 0; i < 10; ++i) s.engine->Step(0.02);
    EXPECT_FALSE(flame->gameObject()->activeSelf());
    for (int i = 0; i < 30; ++i) s.engine->Step(0.02);
    EXPECT_TRUE(flame->gameObject()->activeSelf());
    for (int i = 0; i < 40; ++i) s.engine->Step(0.02);
    EXPECT_FALSE(flame->gameObject()->activeSelf());
}
