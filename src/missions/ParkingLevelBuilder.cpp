/*
 * Builds a parking level as a tree of objects under one root and returns that root. Build lays the
 * scenery, obstacles and bay first, then adds the mission handler and gives it the start pose, the
 * arrow and the rewards. The helpers share a pattern: Child places an object in its parent's
 * frame, Draw makes it visible and Solid makes it collide, so a part that gets only Draw can be
 * driven through. Level positions are used as local ones, which keeps the whole level in the frame
 * of its root.
 */
#include "missions/ParkingLevelBuilder.h"

#include "missions/ArrowController.h"
#include "missions/ArrowFollow.h"
#include "missions/CourseBuilder.h"
#include "missions/ParkingMission_Handler.h"
#include "missions/ParkingOuterTrigger.h"
#include "platform/Meshes.h"
#include "platform/Tween.h"
#include "platform/physics/Collider.h"
#include "scenery/ParkingScenery.h"

using namespace platform;

namespace {

constexpr float kLineWidth = 0.15f;

// Both position and yaw are relative to the parent, so a band or wheel follows its obstacle's turn
// without any further sums.
GameObject* Child(GameObject* parent, const std::string& name, const Vec3& local, float yaw = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(local);
    go->transform().SetLocalRotation(math::Euler(0, yaw, 0));
    return go;
}

void Draw(GameObject* go, const MeshPtr& mesh, const std::string& material) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetMaterial(CourseBuilder::SharedMaterial(material));
}

// A solid box whose base sits on the object's origin.
void Solid(GameObject* go, const Vec3& size) {
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->center = Vec3(0, size.y * 0.5f, 0);
}

const MeshPtr& ConeMesh() {
    // Built at the first call and shared by each cone after that, in later levels too; changing
    // this mesh would change them all.
    static MeshPtr m = meshes::TaperedBox(Vec2(0.42f, 0.42f), Vec2(0.07f, 0.07f), 0.75f);
    return m;
}

void BuildCones(GameObject* root, const std::vector<Vec3>& cones) {
    for (size_t i = 0; i < cones.size(); ++i) {
        GameObject* go = Child(root, "Cone_" + std::to_string(i), cones[i]);
        Draw(go, ConeMesh(), "cone");
        GameObject* band = Child(go, "Band", Vec3(0, 0.42f, 0));
        // At 0.42 m up, the cone has narrowed to about 0.22 m, so a band 0.27 m wide stands out
        // around it.
        Draw(band, meshes::Box(Vec3(0.27f, 0.09f, 0.27f)), "stripe");
        Solid(go, Vec3(0.42f, 0.75f, 0.42f));
    }
}

void BuildBarriers(GameObject* root, const std::vector<ParkingObstacle>& barriers) {
    for (size_t i = 0; i < barriers.size(); ++i) {
        const ParkingObstacle& b = barriers[i];
        GameObject* go = Child(root, "Barrier_" + std::to_string(i), b.pose.position, b.pose.yaw);
        const Vec3 size(b.length, 0.9f, 0.45f);
        GameObject* body = Child(go, "Body", Vec3(0, size.y * 0.5f, 0));
        Draw(body, meshes::Box(size), "barrier");
        // White bands every metre, so the barrier reads as one from afar.
        for (int k = 0; k + 1 <= static_cast<int>(b.length); k += 2) {
            // k steps by 2 and each band is half a metre long: a 3 m barrier gets them centred at
            // -0.75 and 1.25, the second ending flush with the barrier's end at 1.5. The extra
            // 0.02 in depth lifts them 1 cm off both faces, so the surfaces do not flicker against
            // each other.
            GameObject* stripe = Child(go, "Stripe_" + std::to_string(k),
                                       Vec3(-b.length * 0.5f + k + 0.75f, size.y * 0.55f, 0));
            Draw(stripe, meshes::Box(Vec3(0.5f, size.y * 0.5f, size.z + 0.02f)), "stripe");
        }
        Solid(go, size);
    }
}

void BuildParkedCars(GameObject* root, const std::vector<ParkingObstacle>& cars) {
    static const meshes::CarBodyShape shape{};
    static MeshPtr body = meshes::CarBody(shape);
    static MeshPtr wheel = meshes::Wheel(0.33f, 0.22f);
    for (size_t i = 0; i < cars.size(); ++i) {
        const ParkingObstacle& c = cars[i];
        GameObject* go = Child(root, "ParkedCar_" + std::to_string(i), c.pose.position, c.pose.yaw);
        // Four paints in turn: the fifth car has the first one's again.
        Draw(go, body, "parkedCar" + std::to_string(i % 4));
        for (int w = 0; w < 4; ++w) {
            // w counts front left, front right, rear left, rear right. The height of 0.33 equals
            // the wheel's radius, so the tyres touch the ground.
            const float x = (w % 2 ? 0.78f : -0.78f), z = (w < 2 ? 1.3f : -1.3f);
            Draw(Child(go, "Wheel_" + std::to_string(w), Vec3(x, 0.33f, z)), wheel, "parkedCar3");
        }
        // One box from the ground to the roof, so it also fills the clearance under the body and
        // the space around the cabin.
        Solid(go,
              Vec3(shape.width, shape.groundClearance + shape.bodyHeight + shape.cabinHeight, shape.length));
    }
}

// The marked bay: lines down both sides and across the far end, a tinted floor, and the trigger volume
// that reaches a little below the floor so wheels on it count as inside.
GameObject* BuildBay(GameObject* root, const ParkingBay& bay) {
    GameObject* go = Child(root, "ParkingBay", bay.pose.position, bay.pose.yaw);
    go->tag = "Dir";
    auto* volume = go->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = bay.size;
    // With the default height of 3 the centre is at 1.2, and the volume spans -0.3 to 2.7.
    volume->center = Vec3(0, bay.size.y * 0.5f - 0.3f, 0);
    go->AddComponent<ParkingOuterTrigger>();

    const float w = bay.size.x, l = bay.size.z;
    Draw(Child(go, "Floor", Vec3(0, 0.01f, 0)), meshes::Box(Vec3(w, 0.02f, l)), "bayFloor");
    Draw(Child(go, "LineLeft", Vec3(-w * 0.5f, 0.02f, 0)), meshes::Box(Vec3(kLineWidth, 0.03f, l)),
         "bayLine");
    Draw(Child(go, "LineRight", Vec3(w * 0.5f, 0.02f, 0)), meshes::Box(Vec3(kLineWidth, 0.03f, l)),
         "bayLine");
    // Longer than the bay by one line width, because the side lines are centred on the edges and
    // stick out by half of it; this closes both corners. The -Z end stays unmarked.
    Draw(Child(go, "LineEnd", Vec3(0, 0.02f, l * 0.5f)), meshes::Box(Vec3(w + kLineWidth, 0.03f, kLineWidth)),
         "bayLine");
    return go;
}

// A green arrow over the car that turns to face the bay: low enough over the roof that the chase camera
// sees its top, flat and wide so it reads as a pointer from behind.
GameObject* BuildArrow(GameObject* root) {
    GameObject* go = Child(root, "Arrow_3D", Vec3(0, 2.2f, 0));
    // The same offset as the object's starting place above; change the two together, or the arrow
    // starts away from where it is told to follow.
    go->AddComponent<ArrowFollow>()->offset = Vec3(0, 2.2f, 0);
    auto* pointer = go->AddComponent<ArrowController>();
    pointer->cantrack = true;
    GameObject* model = Child(go, "Model", Vec3(0));
    // The scaling acts on the child, so the object that carries the follow and pointing components
    // keeps its own scale. OutBack overshoots the final size a little before settling.
    Tween::Scale(model, Vec3(0.7f), Vec3(1.8f), 0.4f)->ease = Ease::OutBack;
    Draw(Child(model, "Shaft", Vec3(0, 0, -0.35f)), meshes::Box(Vec3(0.3f, 0.14f, 1.1f)), "arrow");
    // The head: a chevron of two bars meeting at the tip, which reads as a point from any side.
    for (int side : {-1, 1}) {
        // Each bar is turned 45 degrees inwards. Half its length, 0.65, reaches 0.46 along both x
        // and z, so from 0.42 to the side the two front ends meet near x = 0, z = 0.58, ahead of
        // the shaft's end at 0.2.
        GameObject* arm =
            Child(model, side < 0 ? "HeadLeft" : "HeadRight", Vec3(side * 0.42f, 0, 0.12f), -side * 45.0f);
        Draw(arm, meshes::Box(Vec3(0.34f, 0.2f, 1.3f)), "arrow");
    }
    return go;
}

}  // namespace

GameObject* ParkingLevelBuilder::Build(const ParkingData& level, int index) {
    GameObject* root = GameObject::Create("ParkingLevel_" + std::to_string(index));
    CourseBuilder::BuildScenery(root, level.blocks, level.ramps);
    BuildCones(root, level.cones);
    BuildBarriers(root, level.barriers);
    BuildParkedCars(root, level.parkedCars);
    BuildBay(root, level.bay);
    ParkingScenery::Dress(root, level);

    auto* handler = root->AddComponent<ParkingMission_Handler>();
    // An object rather than a bare pose, and a child of the root, so the start moves along if the
    // level is moved after building.
    handler->MissionStartPosition =
        Child(root, "MissionStartPosition", level.start.position, level.start.yaw);
    handler->Arrow_3D = BuildArrow(root);
    handler->MissionCompleteReward_Cash = level.rewardCash;
    handler->MissionCompleteReward_Diamond = level.rewardDiamond;
    return root;
}
