/*
 * Builds a whole driving scene in code: light, ground, road, obstacles, scenery, a car and its
 * camera. Mat and Solid turn generated textures and meshes into drawn objects, and colliders are
 * added here only to the ground and the ramps. BuildShowcaseCar can be used alone: it takes the
 * physics car from the blueprint and hangs visible parts on it. BuildDemoTrack then gives such a
 * car a scripted driver and makes it the current vehicle.
 */
#include "render/DemoTrack.h"

#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Meshes.h"
#include "platform/Textures.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "platform/vehicle/VehicleBlueprint.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "platform/vehicle/VehicleWheel.h"

using namespace platform;

namespace render {

namespace {

MaterialPtr Mat(const std::string& name, Color c, TexturePtr tex = nullptr) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    if (tex) m->SetMainTexture(std::move(tex));
    return m;
}

// Makes a drawn object without a collider. Position and rotation are local, so with a parent given
// they are offsets from it.
GameObject* Solid(const std::string& name, MeshPtr mesh, MaterialPtr mat, Vec3 pos,
                  Quat rot = Quat(1, 0, 0, 0), GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(pos);
    g->transform().SetLocalRotation(rot);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(mat));
    return g;
}

}  // namespace

// The body shape is derived from the blueprint's own sizes, so the drawn car follows the physics
// one when those change.
GameObject* BuildShowcaseCar(const Color& paint) {
    VehicleBlueprint bp;
    GameObject* car = bp.Build();
    auto body = Mat("Paint", paint, textures::Vinyl(1));
    meshes::CarBodyShape shape;
    shape.length = bp.bodySize.z;
    shape.width = bp.bodySize.x;
    shape.groundClearance = bp.bodyClearance;
    // Measured from the ground, so the clearance is added to the body's own height. The spoiler
    // and scoop below are placed at this height.
    shape.bodyHeight = bp.bodyClearance + bp.bodySize.y;
    shape.cabinHeight = 0.5f;
    Solid("BodyVisual", meshes::CarBody(shape), body, {0, 0, 0}, Quat(1, 0, 0, 0), car);
    // Offsets along the length are fractions of it, negative towards the rear: a 4 unit body puts
    // the spoiler at -1.76 and the scoop at 0.88.
    Solid("Spoiler", meshes::Spoiler(1.5f, 0.3f, 0.3f), Mat("Carbon", {0.1f, 0.1f, 0.12f, 1}),
          {0, shape.bodyHeight, -shape.length * 0.44f}, Quat(1, 0, 0, 0), car);
    Solid("Scoop", meshes::Scoop(0.5f, 0.1f, 0.7f), body, {0, shape.bodyHeight, shape.length * 0.22f},
          Quat(1, 0, 0, 0), car);

    auto tyre = Mat("Tyre", Color::White(), textures::TyreTread(1));
    // The normal map is enabled by keyword as well as set as a texture.
    tyre->EnableKeyword("_NORMALMAP");
    tyre->SetTexture("_BumpMap", textures::TyreTreadNormal(1));
    auto rim = Mat("Rim", {0.8f, 0.8f, 0.85f, 1});
    // One tyre mesh and one rim mesh, with their materials, are shared by all the wheels.
    MeshPtr wheelMesh = meshes::Wheel(bp.wheelRadius, 0.26f),
            rimMesh = meshes::Rim(bp.wheelRadius * 0.62f, 0.26f, 5);
    // The parts become children of each wheel's model, so they follow whatever moves that model. A
    // wheel without a model stays undrawn.
    for (auto* w : car->GetComponentsInChildren<VehicleWheel>()) {
        GameObject* model = w->wheelModel.get();
        if (!model) continue;
        Solid("Tyre", wheelMesh, tyre, {0, 0, 0}, Quat(1, 0, 0, 0), model);
        Solid("Rim", rimMesh, rim, {0, 0, 0}, Quat(1, 0, 0, 0), model);
    }
    return car;
}

// Adds to the scene it is called in and clears nothing first, so a second call would double
// everything.
void BuildDemoTrack() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalRotation(math::Euler(48, -35, 0));
    sun->AddComponent<Light>()->intensity = 1.05f;

    GameObject* ground = Solid("Ground", meshes::Plane(800, 800, 1, {80, 80}),
                               Mat("Grass", Color::White(), textures::Grass()), {0, 0, 0});
    // The car drives on this collider; the road above is only a picture.
    ground->AddComponent<PlaneCollider>();
    ground->GetComponent<MeshRenderer>()->castShadows = false;
    auto road = Mat("Road", Color::White(), textures::Road(256, 2));
    // Lifted 0.02 above the grass, as two surfaces at the same height would flicker through each
    // other.
    Solid("Road", meshes::Plane(12, 800, 1, {1, 60}), road, {0, 0.02f, 0})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;

    auto ramp = Mat("Ramp", Color::White(), textures::Chevrons());
    for (int i = 0; i < 4; ++i) {
        // Ramps stand left of the road at x -16, the first at z 90 and the second at z 230.
        float z = 90.0f + i * 140.0f;
        GameObject* r = Solid("Ramp" + std::to_string(i), meshes::Wedge({8, 1.6f, 12}), ramp, {-16.0f, 0, z});
        // Collides with the very mesh that is drawn, so the two cannot drift apart.
        r->AddComponent<MeshCollider>()->mesh = r->GetComponent<MeshRenderer>()->mesh;
    }
    const Color gateColors[] = {{1, 0.3f, 0.1f, 1}, {0.2f, 0.7f, 1, 1}, {0.3f, 1, 0.3f, 1}};
    // Gates have no collider, so the car passes through them. Three colours repeat: gate 3 has the
    // colour of gate 0.
    for (int i = 0; i < 6; ++i)
        Solid("Gate" + std::to_string(i), meshes::Torus(6.5f, 0.35f), Mat("Gate", gateColors[i % 3]),
              {0, 6.6f, 40.0f + i * 70.0f});
    auto coin = Mat("Coin", Color::White(), textures::Coin());
    MeshPtr coinMesh = meshes::Cylinder(0.6f, 0.1f, 20);
    // Coins run in three lanes at x -2.5, 0 and 2.5, stepping 9 forward each time: coin 4 lies at
    // x 0, z 61. They carry no pick-up component, so they pay nothing.
    for (int i = 0; i < 30; ++i)
        Solid("Coin" + std::to_string(i), coinMesh, coin, {(i % 3 - 1) * 2.5f, 1.0f, 25.0f + i * 9.0f},
              math::Euler(90, 0, 0));

    MeshPtr post = meshes::Box({0.3f, 6, 0.3f}), panel = meshes::Box({8, 4, 0.2f});
    auto steel = Mat("Steel", {0.6f, 0.6f, 0.62f, 1});
    for (int i = 0; i < 8; ++i) {
        // Even boards stand on the left and odd ones on the right, with opposite turns: board 0 is
        // at x -14 turned 90 degrees, board 1 at x 14 turned -90.
        float side = (i % 2) ? 1.0f : -1.0f, z = 30.0f + i * 55.0f;
        Quat face = math::Euler(0, side > 0 ? -90.0f : 90.0f, 0);
        GameObject* b = GameObject::Create("Billboard" + std::to_string(i));
        b->transform().SetLocalPosition({side * 14.0f, 0, z});
        b->transform().SetLocalRotation(face);
        // Post and panel are placed relative to the board object, so its turn swings both
        // together.
        Solid("Post", post, steel, {0, 3, 0.2f}, Quat(1, 0, 0, 0), b);
        Solid("Panel", panel, Mat("Ad", Color::White(), textures::Billboard(i)), {0, 6.5f, 0},
              Quat(1, 0, 0, 0), b);
    }
    auto concrete = Mat("Concrete", Color::White(), textures::Concrete());
    MeshPtr block = meshes::Box({1, 1, 1});
    for (int i = 0; i < 40; ++i) {
        float side = (i % 2) ? 1.0f : -1.0f;
        // The multiply and remainder give a varied but repeatable skyline with heights from 8 to
        // 30. Building 1 gets 37 % 23 = 14, so it is 22 high, and stands at x 53.
        float h = 8.0f + float((i * 37) % 23);
        // A unit block scaled to size; its centre is raised by half the height so that its foot
        // rests on the ground. All facades share the one concrete texture and differ only in tint.
        GameObject* g =
            Solid("Building" + std::to_string(i), block,
                  Mat("Facade", Color(0.75f + 0.05f * (i % 5), 0.72f, 0.7f, 1), concrete->mainTexture()),
                  {side * (40.0f + float((i * 13) % 30)), h / 2, -60.0f + i * 22.0f});
        g->transform().SetLocalScale({14, h, 14});
    }

    GameObject* car = BuildShowcaseCar({0.85f, 0.1f, 0.12f, 1});
    car->transform().SetPosition({0, 0.05f, 0});
    auto* driver = car->AddComponent<ScriptedDriver>();
    // The first 40 steps give no throttle, which lets the car settle from its 0.05 drop before it
    // pulls away at 0.75.
    driver->script = [](int step) {
        VehicleInput in;
        in.throttle = step < 40 ? 0.0f : 0.75f;
        return in;
    };
    // The car is to keep running instead of stopping when the script ends.
    driver->stopAtEnd = false;
    auto* controller = car->GetComponent<VehicleController>();
    VehicleSceneManager::SetCurrentVehicle(car);
    VehicleSceneManager::SetActivePlayerVehicle(controller);

    GameObject* rig = GameObject::Create("CameraRig");
    auto* cam = rig->AddComponent<VehicleCamera>();
    // The camera follows the controller, so the car must be built first.
    cam->target = controller;
    cam->useCinematicCamera = false;
    if (Camera* view = cam->viewCamera()) view->backgroundColor = {0.55f, 0.72f, 0.92f, 1};
}

}  // namespace render
