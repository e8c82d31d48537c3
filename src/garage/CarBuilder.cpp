#include "garage/CarBuilder.h"

#include "garage/VehicleCustomization.h"
#include "garage/VehicleDataManager.h"
#include "platform/Meshes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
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

Template CarBuilder::Make(const CarSpec& spec, VehicleDataPtr record, int vehicleIndex, MaterialPtr bodyMaterial) {
    auto m = std::make_shared<CarMeshes>();
    m->body = meshes::CarBody(spec.body);
    m->placeholderWheel = meshes::Wheel(spec.wheelRadius, 0.22f);
    const float w = spec.body.width;
    for (int i = 0; i < spec.spoilers; ++i)
        m->spoilers.push_back(meshes::Spoiler(w * (0.8f + 0.05f * i), 0.18f + 0.07f * i, 0.25f + 0.05f * i));
    for (int i = 0; i < spec.scoops; ++i)
        m->scoops.push_back(meshes::Scoop(0.45f + 0.1f * i, 0.08f + 0.03f * i, 0.6f + 0.1f * i));
    auto trim = std::make_shared<Material>("Trim");
    trim->SetColor(Color(0.1f, 0.1f, 0.11f, 1));

    return [spec, record, vehicleIndex, bodyMaterial, m, trim]() {
        const auto& b = spec.body;
        GameObject* root = GameObject::Create("Car_" + spec.record.name);
        auto* body = root->AddComponent<Rigidbody>();
        body->SetMass(1350.0f);
        body->continuousCollision = true;
        auto* hull = root->AddComponent<BoxCollider>();
        hull->size = Vec3(b.width, b.bodyHeight + b.cabinHeight - 0.1f, b.length);
        hull->center = Vec3(0, b.groundClearance + hull->size.y * 0.5f, 0);
        auto* controller = root->AddComponent<VehicleController>();

        MeshObject("Body", root, m->body, bodyMaterial, Vec3(0, 0, 0));

        // Visual models sit straight under the car, so the right-hand ones have a positive local x.
        const float x = spec.track * 0.5f, z = spec.wheelBase * 0.5f, y = spec.wheelRadius;
        const struct {
            const char* name;
            Vec3 at;
            Ref<VehicleWheel>* slot;
        } corners[] = {{"FL", {-x, y, z}, &controller->frontLeftWheel},
                       {"FR", {x, y, z}, &controller->frontRightWheel},
                       {"RL", {-x, y, -z}, &controller->rearLeftWheel},
                       {"RR", {x, y, -z}, &controller->rearRightWheel}};
        for (const auto& c : corners) {
            GameObject* model = MeshObject(std::string("WheelModel_") + c.name, root, m->placeholderWheel, trim, c.at);
            GameObject* wheelObj = GameObject::Create(std::string("Wheel_") + c.name, root);
            wheelObj->transform().SetLocalPosition(c.at);
            auto* wheel = wheelObj->AddComponent<VehicleWheel>();
            wheel->radius = spec.wheelRadius;
            wheel->wheelModel = model;
            *c.slot = wheel;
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
