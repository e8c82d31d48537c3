/*
 * Turns each token of the city's content into a trigger sphere with a spinning visual as its
 * child. The collector component sits on the sphere's object and is handed the visual, so the part
 * that is touched and the part that is seen stay separate.
 */
#include "city/CityTokensBuilder.h"

#include "city/CityGeometry.h"
#include "city/CityJobs.h"
#include "platform/Meshes.h"
#include "platform/physics/Collider.h"
#include "props/DiamondCollector.h"
#include "props/Spin.h"
#include "props/cashcollector.h"

using namespace platform;
using namespace city_geometry;

namespace {
MeshPtr DiamondMesh() {
    // Two cones point to point: a gem at any distance.
    auto mesh = std::make_shared<Mesh>();
    meshes::Append(*mesh, *meshes::TaperedBox(Vec2(0.05f, 0.05f), Vec2(0.7f, 0.7f), 0.35f));
    // Lifting this piece by 0.35, the height of the first, brings the two 0.7 faces together as
    // the gem's widest line.
    meshes::Append(*mesh, *meshes::TaperedBox(Vec2(0.7f, 0.7f), Vec2(0.35f, 0.35f), 0.2f),
                   Pose(Vec3(0, 0.35f, 0)));
    return mesh;
}
}  // namespace

void CityTokensBuilder::Build(GameObject* parent, const CityData& city) {
    // The two shapes are made on the first call and shared by later builds.
    static MeshPtr note = meshes::Box(Vec3(1.0f, 0.5f, 0.08f));
    static MeshPtr gem = DiamondMesh();
    MaterialPtr green = CityJobs::Glow("token_cash", Color(0.25f, 0.85f, 0.3f, 1), 0.5f);
    MaterialPtr blue = CityJobs::Glow("token_diamond", Color(0.35f, 0.75f, 1.0f, 1), 0.6f);
    for (size_t i = 0; i < city.tokens.size(); ++i) {
        const CityToken& t = city.tokens[i];
        // Any kind other than "cash" becomes a diamond.
        const bool cash = t.kind == "cash";
        GameObject* go =
            GameObject::Create((cash ? "CashToken_" : "DiamondToken_") + std::to_string(i), parent);
        go->transform().SetPosition(t.at.ground(1.0f));
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 1.6f;
        GameObject* visual = GameObject::Create(cash ? "cash" : "Diamond", go);
        visual->AddComponent<Spin>()->degreesPerSecond = 120;
        Drawn(visual, "Look", cash ? note : gem, cash ? green : blue, false)
            ->transform()
            .SetLocalPosition(Vec3(0, cash ? 0 : -0.25f, 0));
        if (cash)
            go->AddComponent<cashcollector>()->cash = visual;
        else
            go->AddComponent<DiamondCollector>()->Diamond = visual;
    }
}
