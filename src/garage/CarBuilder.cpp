/*
 * Assembles complete cars from a catalogue entry. Make prepares meshes and common materials once
 * and returns a lambda; each call of it builds a chassis, hangs the body, lamps, wheel models,
 * spoilers and scoops on it, and finally attaches the VehicleDataManager. Cars from one template
 * start with the same meshes, paint and data record, but get lamp and flame materials of their
 * own.
 */
#include "garage/CarBuilder.h"

#include "garage/BoostFlame.h"
#include "garage/CarLampGroups.h"
#include "garage/CarLamps.h"
#include "garage/CarModelBuilder.h"
#include "garage/CarOpenings.h"
#include "garage/FacetMesh.h"
#include "garage/VehicleCustomization.h"
#include "garage/VehicleDataManager.h"
#include "platform/Meshes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBlueprint.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleExhaust.h"
#include "platform/vehicle/VehicleWheel.h"
#include "scenery/FC_Exhaust.h"

using namespace platform;

namespace {

// What the cars of one template have in common. The template's lambda keeps it alive through a
// shared_ptr, so altering it for a single car would reach the others too.
struct CarMeshes {
    CarModel model;
    MeshPtr placeholderWheel;
    std::vector<MeshPtr> spoilers;
    std::vector<MeshPtr> scoops;
    MaterialPtr glass, trim, chrome;
};

MaterialPtr Finish(const char* name, const Color& colour, float gloss) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

GameObject* MeshObject(const std::string& name, GameObject* parent, MeshPtr mesh, MaterialPtr material,
                       const Vec3& position) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(material));
    return o;
}

// The model's meshes under the car root: one object per material, the openings on their hinges.
void AttachModel(GameObject* root, const CarMeshes& m, const MaterialPtr& paint) {
    const CarModel& c = m.model;
    MeshObject("BodyMesh", root, c.body, paint, Vec3(0));
    MeshObject("Glass", root, c.glass, m.glass, Vec3(0));
    MeshObject("Trim", root, c.trim, m.trim, Vec3(0));
    MeshObject("Chrome", root, c.chrome, m.chrome, Vec3(0));
    // Boost flames: two glowing cones behind the tail, shown only while boosting.
    static MeshPtr cone = [] {
        FacetMesh f("BoostFlame");
        // The cones start at the object's origin and run 0.6 towards negative z, so BoostFlame's
        // scaling in z stretches them away from the tail. The static mesh is built once and serves
        // all cars.
        for (float sx : {-1.0f, 1.0f}) f.Tube(Vec3(sx * 0.45f, 0, 0), Vec3(sx * 0.45f, 0, -0.6f), 0.07f, 8);
        return f.Take();
    }();
    auto flameMat = Finish("BoostFlame", Color(1.0f, 0.55f, 0.15f, 1), 0);
    flameMat->SetColor("_EmissionColor", Color(1.2f, 0.6f, 0.15f, 1));
    // Half the car's length, or 2 without a body mesh; at 2.1 the flames start at z -2.15, just
    // clear of the tail.
    const float half = c.body ? c.body->bounds.extents().z : 2.0f;
    GameObject* flame = MeshObject("BoostFlame", root, cone, flameMat, Vec3(0, 0.35f, -half - 0.05f));
    flame->GetComponent<MeshRenderer>()->castShadows = false;
    flame->SetActive(false);
    root->AddComponent<BoostFlame>()->flame = flame;
    // The exhaust decides when the flame burns; the boost flame only flickers it.
    root->AddComponent<VehicleExhaust>();
    GameObject* exhaust = GameObject::Create("Exhaust", root);
    exhaust->AddComponent<FC_Exhaust>()->FlameParent = flame;
    auto* lamps = root->AddComponent<CarLamps>();
    // New materials on each call keep one car's lamps from lighting another's.
    lamps->headLamps = Finish("HeadLamp", Color(0.85f, 0.87f, 0.9f, 1), 0.9f);
    lamps->tailLamps = Finish("TailLamp", Color(0.6f, 0.05f, 0.04f, 1), 0.8f);
    // Has to follow both assignments, as SetLit passes over a missing material and the lamp would
    // lack its faint unlit glow.
    lamps->SetLit(false);
    MeshObject("HeadLamps", root, c.headLamps, lamps->headLamps, Vec3(0));
    MeshObject("TailLamps", root, c.tailLamps, lamps->tailLamps, Vec3(0));
    // Doors, bonnet and boot hinge objects ("LeftDoor", "RightDoor", "Hood", "Trunk"), see CarOpenings.
    CarOpenings::Build(root, c, paint, m.glass);
}

}  // namespace

// Sizes a blueprint from the entry, builds it, then applies the driving values, which need the
// finished root. The Rigidbody is used unchecked, so Build has to have put one on the root.
GameObject* CarBuilder::BuildChassis(const CarEntry& entry) {
    const auto& b = entry.body;
    VehicleBlueprint bp;
    bp.name = "Car_" + entry.record.name;
    // The box is 0.1 lower than body and cabin together: 0.7 and 0.5 give a height of 1.1.
    bp.bodySize = Vec3(b.width, b.bodyHeight + b.cabinHeight - 0.1f, b.length);
    bp.bodyClearance = b.groundClearance;
    bp.trackWidth = entry.track;
    bp.wheelBase = entry.wheelBase;
    bp.wheelRadius = entry.wheelRadius;
    GameObject* root = bp.Build();
    entry.driving.ApplyTo(root);
    root->GetComponent<Rigidbody>()->continuousCollision = true;
    return root;
}

Template CarBuilder::Make(const CarEntry& entry, VehicleDataPtr record, int vehicleIndex,
                          MaterialPtr bodyMaterial) {
    return Make(entry, CarShapes::Make(entry), std::move(record), vehicleIndex, std::move(bodyMaterial));
}

Template CarBuilder::Make(const CarEntry& entry, CarShapes shapes, VehicleDataPtr record, int vehicleIndex,
                          MaterialPtr bodyMaterial) {
    auto m = std::make_shared<CarMeshes>();
    m->model = std::move(shapes.model);
    m->placeholderWheel = std::move(shapes.placeholderWheel);
    m->spoilers = std::move(shapes.spoilers);
    m->scoops = std::move(shapes.scoops);
    m->glass = Finish("Glass", Color(0.1f, 0.13f, 0.17f, 1), 1.0f);
    m->trim = Finish("Trim", Color(0.07f, 0.07f, 0.08f, 1), 0.1f);
    m->chrome = Finish("Chrome", Color(0.82f, 0.84f, 0.86f, 1), 0.9f);
    // A gloss already set by the caller is kept, so 0.4 stays and 0 becomes 0.75. This writes to
    // the caller's own material.
    if (bodyMaterial && bodyMaterial->GetFloat("_Glossiness") <= 0)
        bodyMaterial->SetFloat("_Glossiness", 0.75f);

    // Captures by value, so the template stays usable after the entry passed in is gone; record,
    // paint and meshes are pointers and remain common to its cars.
    return [entry, record, vehicleIndex, bodyMaterial, m]() {
        GameObject* root = BuildChassis(entry);

        AttachModel(root, *m, bodyMaterial);
        CarLampGroups::Build(root, entry.body);

        // The visual models move straight under the car, so the right-hand ones have a positive local x
        // and the wheel pass mirrors their copies. Each starts with a plain placeholder tyre.
        for (VehicleWheel* w : root->GetComponentsInChildren<VehicleWheel>(true)) {
            GameObject* model = w->wheelModel.get();
            // The last two characters of the wheel object's name tell the models apart: a name
            // ending in FL gives WheelModel_FL. A name shorter than two characters would make
            // substr throw.
            model->name = "WheelModel_" + w->gameObject()->name.substr(w->gameObject()->name.size() - 2);
            model->transform().SetParent(&root->transform(), true);
            auto* r = model->AddComponent<MeshRenderer>();
            r->mesh = m->placeholderWheel;
            r->SetMaterial(m->trim);
        }

        auto* parts = root->AddComponent<VehicleCustomization>();
        // The order here is the numbering the buttons use: a spoiler_index of 1 in ApplySpoiler
        // shows Spoiler_1.
        for (size_t i = 0; i < m->spoilers.size(); ++i) {
            GameObject* s = MeshObject("Spoiler_" + std::to_string(i), root, m->spoilers[i], bodyMaterial,
                                       m->model.spoilerMount);
            s->SetActive(false);
            parts->Spoilers.emplace_back(s);
        }
        for (size_t i = 0; i < m->scoops.size(); ++i) {
            GameObject* s = MeshObject("Scoop_" + std::to_string(i), root, m->scoops[i], bodyMaterial,
                                       m->model.scoopMount);
            s->SetActive(false);
            parts->Skoopers.emplace_back(s);
        }

        // ApplySpoiler reaches the spoiler list through this manager, so it has to be given the
        // customization filled above.
        auto* manager = root->AddComponent<VehicleDataManager>();
        manager->data = record;
        manager->vehicleCustomization = parts;
        manager->vehicleIndex = vehicleIndex;
        return root;
    };
}
