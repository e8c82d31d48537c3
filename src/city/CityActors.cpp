/*
 * Builds the city's cars and people in code: primitive shapes are merged into one mesh, and a
 * template makes a fresh object from it on each call. Meshes, palette materials and the siren clip
 * sit in function statics, made on first use and shared by later copies, so changing one in place
 * changes every object that uses it. Traffic and police cars share one build path and differ in
 * mesh, paint and tag. Pedestrians carry the ragdoll template with them for the knock-down.
 */
#include "city/CityActors.h"

#include <memory>

#include "city/CityGeometry.h"
#include "city/FemalePadestrian.h"
#include "city/Gameplay_Handler.h"
#include "city/MalePadestrian.h"
#include "city/RagdollConverter.h"
#include "city/traffic/LaneGraph.h"
#include "city/traffic/Pedestrian.h"
#include "city/traffic/PoliceDriver.h"
#include "missions/SlopeCamera.h"
#include "missions/Vehicle_Elements.h"
#include "platform/Audio.h"
#include "platform/Meshes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBlueprint.h"

using namespace platform;
using namespace city_geometry;

namespace {
// Body, cabin and four wheels in one mesh (traffic wheels are not seen to turn at city distances).
MeshPtr CarMesh(bool lightBar) {
    auto mesh = std::make_shared<Mesh>();
    meshes::Append(*mesh, *meshes::CarBody());
    // Wheel centres are raised by the wheel's radius, 0.34, so the tyres touch the ground at
    // height zero.
    MeshPtr wheel = meshes::Wheel(0.34f, 0.24f, 10);
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.3f, 1.3f}) meshes::Append(*mesh, *wheel, Pose(Vec3(x, 0.34f, z)));
    if (lightBar) meshes::Append(*mesh, *meshes::Box(Vec3(1.1f, 0.18f, 0.3f)), Pose(Vec3(0, 1.5f, -0.25f)));
    return mesh;
}

// The blueprint makes the car itself; the mesh hangs on a child, so the look stays apart from the
// driving parts. Parent may be null, as it is for traffic.
GameObject* BuildCar(const char* name, const char* tag, MeshPtr mesh, MaterialPtr paint, GameObject* parent) {
    VehicleBlueprint bp;
    bp.name = name;
    bp.tag = tag;
    GameObject* car = bp.Build(parent);
    auto* r = GameObject::Create("Look", car)->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(paint));
    return car;
}

// The origin is between the feet: legs reach 0.8, the torso runs from 0.81 to 1.43 and the head
// tops out at 1.73, inside the 1.8 m capsule that pedestrians get.
MeshPtr PersonMesh(bool female) {
    auto mesh = std::make_shared<Mesh>();
    float shoulders = female ? 0.4f : 0.48f;
    meshes::Append(*mesh, *meshes::Box(Vec3(0.16f, 0.8f, 0.18f)), Pose(Vec3(-0.1f, 0.4f, 0)));
    meshes::Append(*mesh, *meshes::Box(Vec3(0.16f, 0.8f, 0.18f)), Pose(Vec3(0.1f, 0.4f, 0)));
    if (female)
        meshes::Append(*mesh, *meshes::TaperedBox(Vec2(0.5f, 0.32f), Vec2(0.36f, 0.24f), 0.45f),
                       Pose(Vec3(0, 0.65f, 0)));
    meshes::Append(*mesh, *meshes::Box(Vec3(shoulders, 0.62f, 0.26f)), Pose(Vec3(0, 1.12f, 0)));
    meshes::Append(*mesh, *meshes::Sphere(0.13f, 8, 6), Pose(Vec3(0, 1.6f, 0)));
    return mesh;
}

MaterialPtr Palette(const char* family, int i) {
    static const Color cars[] = {{0.8f, 0.1f, 0.1f, 1},    {0.1f, 0.3f, 0.8f, 1},   {0.9f, 0.9f, 0.9f, 1},
                                 {0.15f, 0.15f, 0.17f, 1}, {0.95f, 0.75f, 0.1f, 1}, {0.2f, 0.6f, 0.3f, 1}};
    static const Color clothes[] = {{0.2f, 0.3f, 0.6f, 1},  {0.6f, 0.2f, 0.25f, 1}, {0.25f, 0.5f, 0.3f, 1},
                                    {0.4f, 0.4f, 0.42f, 1}, {0.7f, 0.5f, 0.2f, 1},  {0.5f, 0.3f, 0.6f, 1}};
    // One list for clothes and one for cars. A family other than "people" falls into the car list,
    // and the first caller's family name stays in the material names.
    static std::vector<MaterialPtr> made[2];
    bool people = std::string(family) == "people";
    auto& list = made[people ? 1 : 0];
    if (list.empty())
        for (const Color& c : people ? clothes : cars) {
            auto m =
                std::make_shared<platform::Material>(std::string(family) + "_" + std::to_string(list.size()));
            m->SetColor(c);
            list.push_back(m);
        }
    // The index wraps, so a running count can be passed straight in: 8 gives colour 2 of 6.
    return list[static_cast<size_t>(i) % list.size()];
}
}  // namespace

std::vector<Template> CityActors::TrafficTemplates() {
    static MeshPtr mesh = CarMesh(false);
    std::vector<Template> out;
    // The index is captured by value, so each template keeps its own colour; six matches the
    // length of the car palette.
    for (int i = 0; i < 6; ++i)
        out.push_back(
            [i] { return BuildCar("TrafficCar", "Traffic", mesh, Palette("traffic", i), nullptr); });
    return out;
}

Template CityActors::RagdollTemplate() {
    return [] {
        // The first call returns the default ragdoll template and the second runs it, giving a new
        // body each time. The look added below is the same figure and colour whoever was hit.
        GameObject* body = Pedestrian::DefaultRagdoll()();
        static MeshPtr mesh = PersonMesh(false);
        auto* r = GameObject::Create("Look", body)->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->SetMaterial(Palette("people", 3));
        return body;
    };
}

Template CityActors::PedestrianTemplate() {
    // The count is shared, so copies of this template carry on one sequence instead of each
    // starting again with a man. A new call to PedestrianTemplate starts a new count.
    auto turn = std::make_shared<int>(0);
    return [turn] {
        static MeshPtr male = PersonMesh(false), female = PersonMesh(true);
        // One number picks both sex and colour. As the palette has six entries, an even number,
        // men get colours 0, 2 and 4 and women 1, 3 and 5.
        int i = (*turn)++;
        bool woman = i % 2 == 1;
        GameObject* go = GameObject::Create(woman ? "FemalePedestrian" : "MalePedestrian");
        go->tag = "Pedestrian";
        auto* capsule = go->AddComponent<CapsuleCollider>();
        // A trigger reports contact without pushing back, so a person does not stop a car like a
        // post.
        capsule->isTrigger = true;
        capsule->radius = 0.5f;
        capsule->height = 1.8f;
        capsule->center = Vec3(0, 0.9f, 0);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = woman ? female : male;
        r->SetMaterial(Palette("people", i));
        r->castShadows = false;
        if (woman)
            go->AddComponent<FemalePadestrian>();
        else
            go->AddComponent<MalePadestrian>();
        auto* knock = go->AddComponent<RagdollConverter>();
        knock->Pedestrian = go;
        knock->Ragdoll = RagdollTemplate();
        return go;
    };
}

GameObject* CityActors::PoliceCar(GameObject* parent, const CityPlace& at, LaneGraph* roads, int index) {
    static MeshPtr mesh = CarMesh(true);
    GameObject* car = BuildCar("PoliceCar", "Police", mesh, Paint("police"), parent);
    car->name = "PoliceCar_" + std::to_string(index);
    car->transform().SetPositionAndRotation(at.ground(), math::Euler(0, at.heading, 0));
    auto* driver = car->AddComponent<PoliceDriver>();
    driver->roads = roads;
    driver->chaseSpeed = 110;
    // Close behind, it keeps the player's pace: a tail, not a battering ram.
    driver->closeDistance = 14;
    driver->closeSpeed = 0;
    // The handler is looked up at each call and not captured, so the car can be built before the
    // handler exists; until then the answer is no.
    driver->canChase = [] {
        return Gameplay_Handler::instance && Gameplay_Handler::instance->CanStartChasing;
    };
    auto* siren = car->AddComponent<AudioSource>();
    // The falling sweep is mixed in at 0.6 s, just as the rising one ends, and returns to 650 Hz,
    // so the 1.2 s loop joins at the pitch it began with.
    static AudioClipPtr wail = [] {
        auto c = std::make_shared<AudioClip>(synth::Sweep("siren", 650, 950, 0.6, 0.35f, Waveform::Triangle));
        synth::Mix(*c, synth::Sweep("siren_down", 950, 650, 0.6, 0.35f, Waveform::Triangle), 0.6);
        return AudioClipPtr(c);
    }();
    siren->clip = wail;
    siren->loop = true;
    siren->playOnAwake = false;
    siren->outputGroup = AudioMixer::kSfx;
    return car;
}

// Three variants per voice, each starting higher and lasting longer, all falling to the same end
// pitch. For a man the first goes from 209 to 152 Hz in 0.45 s and the third from 247 to 152 Hz in
// 0.65 s.
std::vector<AudioClipPtr> CityActors::Shouts(bool female) {
    std::vector<AudioClipPtr> out;
    float base = female ? 420.0f : 190.0f;
    for (int i = 0; i < 3; ++i) {
        auto c =
            std::make_shared<AudioClip>(synth::Sweep(female ? "shout_f" : "shout_m", base * (1.1f + 0.1f * i),
                                                     base * 0.8f, 0.45 + 0.1 * i, 0.45f, Waveform::Saw));
        synth::Mix(*c, synth::Noise("breath", 0.3, 0.12f, static_cast<uint32_t>(i + 1)), 0.05, 0.5f);
        out.push_back(c);
    }
    return out;
}

// Can be called again on the same car: lights and camera are added just where missing. A car
// without Vehicle_Elements gets the camera alone.
void CityActors::FitPlayerCar(GameObject* car) {
    auto* elements = car->GetComponent<Vehicle_Elements>();
    if (elements && !elements->FrontLights) {
        GameObject* lights = GameObject::Create("FrontLights", car);
        auto* beam = GameObject::Create("Beam", lights)->AddComponent<Light>();
        beam->type = Light::Type::Spot;
        beam->range = 25;
        beam->intensity = 1.6f;
        beam->color = Color(1, 0.95f, 0.8f, 1);
        beam->transform().SetLocalPosition(Vec3(0, 0.8f, 4.0f));
        for (float x : {-0.6f, 0.6f})
            Drawn(lights, "Lamp", meshes::Box(Vec3(0.35f, 0.15f, 0.05f)), Paint("lampGlow"), false)
                ->transform()
                .SetLocalPosition(Vec3(x, 0.7f, 2.12f));
        elements->FrontLights = lights;
        // Switching off the parent darkens the beam and both lamp plates together, so one object
        // is all the light button has to toggle.
        lights->SetActive(false);
    }
    if (!car->GetComponent<SlopeCamera>()) car->AddComponent<SlopeCamera>();
}
