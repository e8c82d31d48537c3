/*
 * Builds a complete small scene under one root object and returns that root, so the caller can
 * handle it as a whole. The camera, light and ground are made here, and the billboard and props
 * come from the same builders the levels use.
 */
#include "scenery/SceneryShowcase.h"

#include <memory>

#include "platform/Graphics.h"
#include "platform/Meshes.h"
#include "scenery/AmbientProps.h"
#include "scenery/BillboardBuilder.h"

using namespace platform;

GameObject* SceneryShowcase::Build() {
    GameObject* root = GameObject::Create("SceneryShowcase");
    GameObject* cam = GameObject::Create("ShowcaseCamera", root);
    cam->transform().SetPosition(Vec3(0, 3.2f, -15));
    // LookAt turns the camera from where it stands, so the position has to be set first. The view
    // rises 1 over 15 units, about 4 degrees.
    cam->transform().LookAt(Vec3(0, 4.2f, 0));
    cam->AddComponent<Camera>()->fieldOfView = 55;
    GameObject* sun = GameObject::Create("Sun", root);
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 1.1f;

    auto grass = std::make_shared<Material>("ShowcaseGround");
    grass->SetColor(Color(0.28f, 0.52f, 0.25f, 1));
    auto* ground = GameObject::Create("Ground", root)->AddComponent<MeshRenderer>();
    ground->mesh = meshes::Plane(400, 400);
    ground->SetMaterial(grass);

    BillboardBuilder::Options o;
    o.width = 12;
    o.height = 4.8f;
    o.legHeight = 1.5f;
    o.adverts = {9, 6, 11};
    o.waitBeforeTurn = 2;
    o.showOrder = true;
    BillboardBuilder::Build(root, "Billboard_Showcase", Vec3(0, 0, 0), 0, o);
    // The cube stands beside the board; the larger props are set well behind it, from z 34 to 70,
    // so they form the background.
    AmbientProps::AdvertCube(root, Vec3(-10, 0, -2), 8);
    AmbientProps::Crane(root, Vec3(-28, 0, 34), 40, 6);
    AmbientProps::WindTurbine(root, Vec3(24, 0, 40), 240);
    AmbientProps::WindTurbine(root, Vec3(44, 0, 60), 240);
    AmbientProps::Blimp(root, Vec3(-60, 38, 70), Vec3(2.5f, 0, 0));
    AmbientProps::DriftingSky(root, 3);
    return root;
}
