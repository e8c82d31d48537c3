#include "garage/CarBuilder.h"

#include "garage/CarOpenings.h"
#include "garage/VehicleCustomization.h"
#include "garage/VehicleDataManager.h"
#include "platform/Meshes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBlueprint.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

using namespace platform;

namespace {

struct CarMeshes {
    MeshPtr body;
    MeshPtr placeholderWheel;
    std::vector<MeshPtr> spoilers;
    std::vector<MeshPtr> scoops;
};

GameObject* MeshObject(const std::string& name, GameObject* parent, MeshPtr mesh, MaterialPtr material,
                       const Vec3& position) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(material));
    return o;
}

}  // namespace

Template CarBuilder::Make(const CarEntry& entry, VehicleDataPtr record, int vehicleIndex,
                          MaterialPtr bodyMaterial) {
    auto m = std::make_shared<CarMeshes>();
    m->body = meshes::CarBody(entry.body);
    m->placeholderWheel = meshes::Wheel(entry.wheelRadius, 0.22f);
    const float w = entry.body.width;
    for (int i = 0; i < entry.spoilers; ++i)
        m->spoilers.push_back(meshes::Spoiler(w * (0.8f + 0.05f * i), 0.18f + 0.07f * i, 0.25f + 0.05f * i));
    for (int i = 0; i < entry.scoops; ++i)
        m->scoops.push_back(meshes::Scoop(0.45f + 0.1f * i, 0.08f + 0.03f * i, 0.6f + 0.1f * i));
    auto trim = std::make_shared<Material>("Trim");
    trim->SetColor(Color(0.1f, 0.1f, 0.11f, 1));

    return [entry, record, vehicleIndex, bodyMaterial, m, trim]() {
        const auto& b = entry.body;
        VehicleBlueprint bp;
        bp.name = "Car_" + entry.record.name;
        bp.bodySize = Vec3(b.width, b.bodyHeight + b.cabinHeight - 0.1f, b.length);
        bp.bodyClearance = b.groundClearance;
        bp.trackWidth = entry.track;
        bp.wheelBase = entry.wheelBase;
        bp.wheelRadius = entry.wheelRadius;
        GameObject* root = bp.Build();
        root->GetComponent<Rigidbody>()->continuousCollision = true;

        MeshObject("BodyMesh", root, m->body, bodyMaterial, Vec3(0, 0, 0));
        // Doors, bonnet and boot hinge objects ("LeftDoor", "RightDoor", "Hood", "Trunk"), see CarOpenings.
        CarOpenings::Build(root, b, bodyMaterial);

        // The visual models move straight under the car, so the right-hand ones have a positive local x
        // and the wheel pass mirrors their copies. Each starts with a plain placeholder tyre.
        for (VehicleWheel* w : root->GetComponentsInChildren<VehicleWheel>(true)) {
            GameObject* model = w->wheelModel.get();
            model->name = "WheelModel_" + w->gameObject()->name.substr(w->gameObject()->name.size() - 2);
            model->transform().SetParent(&root->transform(), true);
            auto* r = model->AddComponent<MeshRenderer>();
            r->mesh = m->placeholderWheel;
            r->SetMaterial(trim);
        }

        auto* parts = root->AddComponent<VehicleCustomization>();
        const float top = b.groundClearance + b.bodyHeight;
        for (size_t i = 0; i < m->spoilers.size(); ++i) {
            GameObject* s = MeshObject("Spoiler_" + std::to_string(i), root, m->spoilers[i], bodyMaterial,
                                       Vec3(0, top, -b.length * 0.5f + 0.3f));
            s->SetActive(false);
            parts->Spoilers.emplace_back(s);
        }
        for (size_t i = 0; i < m->scoops.size(); ++i) {
            GameObject* s = MeshObject("Scoop_" + std::to_string(i), root, m->scoops[i], bodyMaterial,
                                       Vec3(0, top, b.length * 0.25f));
            s->SetActive(false);
            parts->Skoopers.emplace_back(s);
        }

        auto* manager = root->AddComponent<VehicleDataManager>();
        manager->data = record;
        manager->vehicleCustomization = parts;
        manager->vehicleIndex = vehicleIndex;
        return root;
    };
}
