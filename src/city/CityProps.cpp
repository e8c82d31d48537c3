/*
 * Places the street furniture and restart zones listed in the city data. Build picks a maker for
 * each prop by its kind, and the maker assembles the look, the collider and the behaviour
 * component under one object. Bins, bus stops and benches are also given a spawn point and a
 * Debris template for when they break. Knockable props get a rigid body instead, and mirrors and
 * gates use triggers.
 */
#include "city/CityProps.h"

#include "city/BoomGate.h"
#include "city/CityGeometry.h"
#include "city/RestartTrigger.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Meshes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "props/AutoDestroy.h"
#include "props/BreakableObjects_Chair.h"
#include "props/Breakable_BusStop.h"
#include "props/Breakable_Trash.h"
#include "props/BrokenMirror.h"
#include "props/CollisionSoundPlay.h"
#include "props/DestroyAfterTime.h"
#include "props/GateOpener_Audio.h"

using namespace platform;
using namespace city_geometry;

namespace {
GameObject* Placed(GameObject* parent, const std::string& name, const CityProp& p) {
    GameObject* go = GameObject::Create(name, parent);
    // The origin sits on the ground. Shapes centred on their origin have to be raised by half
    // their height afterwards, as the bin and the knockable props are.
    go->transform().SetPositionAndRotation(p.at.ground(), math::Euler(0, p.at.heading, 0));
    return go;
}
GameObject* SpawnPoint(GameObject* prop) {
    GameObject* pos = GameObject::Create("BrokenSpawn", prop);
    // Being a child of the prop, the point follows its position and heading, 0.4 above its origin.
    pos->transform().SetLocalPosition(Vec3(0, 0.4f, 0));
    return pos;
}
AudioSource* Thud(GameObject* go) {
    auto* s = go->AddComponent<AudioSource>();
    s->clip = AudioLibrary::Get("fail");
    s->playOnAwake = false;
    s->outputGroup = AudioMixer::kSfx;
    return s;
}
}  // namespace

Template CityProps::Debris(const std::string& material, const Vec3& pieceSize, int pieces) {
    // Only a recipe is returned; no object exists until the template is run, and each run makes a
    // new heap. The arguments are captured by copy because the caller's temporaries are gone by
    // then.
    return [material, pieceSize, pieces] {
        GameObject* heap = GameObject::Create("Debris");
        heap->AddComponent<DestroyAfterTime>();
        // A puff of dust where the piece broke, gone in half a second.
        GameObject* dust = Drawn(heap, "Dust", meshes::Sphere(0.9f, 8, 5), Paint("dust"), false);
        dust->transform().SetLocalPosition(Vec3(0, 0.4f, 0));
        dust->transform().SetLocalScale(Vec3(1.4f, 0.7f, 1.4f));
        dust->AddComponent<AutoDestroy>();
        // The pieces share this one mesh, while each gets a collider and body of its own.
        MeshPtr mesh = meshes::Box(pieceSize);
        for (int i = 0; i < pieces; ++i) {
            GameObject* bit = Drawn(heap, "Piece", mesh, Paint(material), false);
            // Stacks the pieces three to a layer, with every second one set back a little. Piece 5
            // lands at x = 0.6 - 0.3 = 0.3, y = 0.2 and z = 0.15; the whole-number division i / 3
            // gives the layer.
            bit->transform().SetLocalPosition(
                Vec3(0.3f * float(i % 3) - 0.3f, 0.2f * float(i / 3), 0.15f * float(i % 2)));
            bit->AddComponent<BoxCollider>()->size = pieceSize;
            bit->AddComponent<Rigidbody>()->SetMass(4);
        }
        return heap;
    };
}

// A kind that matches none of the tests adds nothing, so the list relies on the loader's check.
void CityProps::Build(GameObject* root, const CityData& c) {
    GameObject* props = GameObject::Create("StreetFurniture", root);
    for (const CityProp& p : c.props) {
        if (p.kind == "bin") Bin(props, p);
        if (p.kind == "busStop") BusStop(props, p);
        if (p.kind == "bench") Bench(props, p);
        if (p.kind == "mirror") Mirror(props, p);
        if (p.kind == "hydrant" || p.kind == "fence" || p.kind == "sign") Knockable(props, p);
        if (p.kind == "gate") Gate(props, p);
    }
}

GameObject* CityProps::Bin(GameObject* parent, const CityProp& p) {
    GameObject* go = Placed(parent, "Breakable_Trash", p);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = meshes::Cylinder(0.35f, 1.0f, 10);
    r->SetMaterial(Paint("bin"));
    auto* capsule = go->AddComponent<CapsuleCollider>();
    // Radius and height repeat those of the drawn cylinder; change them together.
    capsule->radius = 0.35f;
    capsule->height = 1.0f;
    auto* bin = go->AddComponent<Breakable_Trash>();
    bin->pos = SpawnPoint(go);
    bin->breakable_Trash = Debris("bin", Vec3(0.3f, 0.15f, 0.3f), 5);
    // The renderer's mesh is centred: lift the bin onto the sidewalk.
    go->transform().SetPosition(go->transform().position() + Vec3(0, 0.5f, 0));
    return go;
}

GameObject* CityProps::BusStop(GameObject* parent, const CityProp& p) {
    GameObject* go = Placed(parent, "Breakable_BusStop", p);
    // Roof, back wall and two posts are merged into one mesh, so the shelter is drawn by one
    // renderer. The wall stands on the +z side, leaving the -z side open.
    auto shelter = std::make_shared<Mesh>();
    meshes::Append(*shelter, *meshes::Box(Vec3(3.2f, 0.12f, 1.4f)), Pose(Vec3(0, 2.4f, 0)));
    meshes::Append(*shelter, *meshes::Box(Vec3(3.2f, 2.3f, 0.08f)), Pose(Vec3(0, 1.2f, 0.65f)));
    for (float x : {-1.5f, 1.5f})
        meshes::Append(*shelter, *meshes::Box(Vec3(0.1f, 2.4f, 0.1f)), Pose(Vec3(x, 1.2f, -0.6f)));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = shelter;
    r->SetMaterial(Paint("shelter"));
    auto* box = go->AddComponent<BoxCollider>();
    // One box stands in for the whole shelter, so its open front is solid too.
    box->size = Vec3(3.2f, 2.5f, 1.4f);
    box->center = Vec3(0, 1.25f, 0);
    auto* stop = go->AddComponent<Breakable_BusStop>();
    stop->pos = SpawnPoint(go);
    stop->breakable_busStop = Debris("shelter", Vec3(0.8f, 0.08f, 0.5f), 6);
    return go;
}

GameObject* CityProps::Bench(GameObject* parent, const CityProp& p) {
    GameObject* go = Placed(parent, "BreakableObjects_Chair", p);
    auto* chair = go->AddComponent<BreakableObjects_Chair>();
    GameObject* seat = Drawn(go, "Seat", meshes::Box(Vec3(1.8f, 0.1f, 0.5f)), Paint("trunk"));
    seat->transform().SetLocalPosition(Vec3(0, 0.45f, 0));
    GameObject* back = Drawn(go, "Back", meshes::Box(Vec3(1.8f, 0.5f, 0.08f)), Paint("trunk"));
    back->transform().SetLocalPosition(Vec3(0, 0.75f, 0.25f));
    // The renderers sit on child objects, not beside the chair component, so they are handed to it
    // explicitly.
    for (GameObject* part : {seat, back})
        chair->meshRenderers.emplace_back(part->GetComponent<MeshRenderer>());
    auto* box = go->AddComponent<BoxCollider>();
    box->size = Vec3(1.8f, 0.9f, 0.6f);
    box->center = Vec3(0, 0.45f, 0);
    chair->pos = SpawnPoint(go);
    chair->breakable_Chair = Debris("trunk", Vec3(0.6f, 0.08f, 0.2f), 4);
    return go;
}

GameObject* CityProps::Mirror(GameObject* parent, const CityProp& p) {
    GameObject* go = Placed(parent, "BrokenMirror", p);
    auto* box = go->AddComponent<BoxCollider>();
    // A trigger notices the car without stopping it, and the post and glass have no colliders of
    // their own, so the car drives straight through.
    box->isTrigger = true;
    box->size = Vec3(1.2f, 2.2f, 0.6f);
    box->center = Vec3(0, 1.1f, 0);
    GameObject* post = Drawn(go, "Post", meshes::Box(Vec3(0.1f, 1.6f, 0.1f)), Paint("lampPost"));
    post->transform().SetLocalPosition(Vec3(0, 0.8f, 0));
    GameObject* plane = Drawn(go, "MirrorPlane", meshes::Cylinder(0.45f, 0.06f, 12), Paint("mirror"));
    plane->transform().SetLocalPosition(Vec3(0, 1.9f, 0));
    // The cylinder stands upright by default; a quarter turn tips it so that its flat face looks
    // along the heading.
    plane->transform().SetLocalRotation(math::Euler(90, 0, 0));
    GameObject* broken =
        Drawn(go, "MirrorBroken", meshes::Box(Vec3(0.6f, 0.08f, 0.5f)), Paint("mirrorBroken"));
    broken->transform().SetLocalPosition(Vec3(0, 0.04f, 0.3f));
    // The broken glass is built in advance and kept inactive, ready for BrokenMirror to use in
    // place of the whole one.
    broken->SetActive(false);
    auto* mirror = go->AddComponent<BrokenMirror>();
    mirror->MirrorPlane = plane;
    mirror->MirrorBroken = broken;
    return go;
}

// Light furniture on its own body: the car knocks it flying, it thuds and is cleared away 7 s later.
GameObject* CityProps::Knockable(GameObject* parent, const CityProp& p) {
    GameObject* go = Placed(parent,
                            p.kind == "hydrant" ? "Hydrant"
                            : p.kind == "fence" ? "Fence"
                                                : "Sign",
                            p);
    // The size is chosen first because the lift, the drawn box and the collider all use it.
    // Anything that is neither a hydrant nor a fence is treated as a sign.
    Vec3 size = p.kind == "hydrant" ? Vec3(0.4f, 0.8f, 0.4f)
                : p.kind == "fence" ? Vec3(2.4f, 1.0f, 0.1f)
                                    : Vec3(0.7f, 2.4f, 0.1f);
    const char* material = p.kind == "hydrant" ? "hydrant" : p.kind == "fence" ? "rail" : "sign";
    // The box is centred on its origin, so it is raised by half its height: 0.4 for a hydrant, 1.2
    // for a sign. Left on the ground line, the body would start half buried.
    go->transform().SetPosition(go->transform().position() + Vec3(0, 0.5f * size.y, 0));
    Drawn(go, "Look", TiledBox(size, 1), Paint(material));
    go->AddComponent<BoxCollider>()->size = size;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(p.kind == "hydrant" ? 60.0f : 25.0f);
    go->AddComponent<CollisionSoundPlay>()->sound = Thud(go);
    return go;
}

// A car park barrier: its arm lifts and drops on its own cycle, and the motor's whirr at each lift is
// heard only while the car is at the gate.
GameObject* CityProps::Gate(GameObject* parent, const CityProp& p) {
    GameObject* go = Placed(parent, "BarrierGate", p);
    GameObject* post = Drawn(go, "Post", meshes::Box(Vec3(0.4f, 1.2f, 0.4f)), Paint("lampPost"));
    post->transform().SetLocalPosition(Vec3(0, 0.6f, 0));
    // The arm turns about this empty object at the top of the post. The bar hangs 3.1 to the side
    // and is 6 long, so it reaches from 0.1 to 6.1 and swings from its end, not its middle.
    GameObject* hinge = GameObject::Create("Arm", go);
    hinge->transform().SetLocalPosition(Vec3(0, 1.05f, 0));
    GameObject* bar = Drawn(hinge, "Bar", TiledBox(Vec3(6.0f, 0.16f, 0.12f), 1), Paint("barrier"));
    bar->transform().SetLocalPosition(Vec3(3.1f, 0, 0));
    auto* motor = go->AddComponent<AudioSource>();
    // The sound is synthesised once, at the first gate, and shared by the later ones.
    static AudioClipPtr whirr = [] {
        auto c = std::make_shared<AudioClip>(synth::Sweep("gate_motor", 90, 160, 1.1, 0.35f, Waveform::Saw));
        return AudioClipPtr(c);
    }();
    motor->clip = whirr;
    motor->playOnAwake = false;
    motor->outputGroup = AudioMixer::kSfx;
    auto* near = go->AddComponent<BoxCollider>();
    near->isTrigger = true;
    // With its centre at x = 3, near the middle of the bar, the zone reaches from -5 to 11 across
    // the gate and 8 to either side of it, from the ground up to 4.
    near->size = Vec3(16, 4, 16);
    near->center = Vec3(3, 2, 0);
    auto* opener = go->AddComponent<GateOpener_Audio>();
    opener->aud = motor;
    // The cycle: the opening event at the start, then the arm follows the play head.
    AnimationClip cycle;
    cycle.name = "BarrierCycle";
    cycle.length = 10;
    cycle.loop = true;
    // The clip loops, so the event comes round once in each 10-second cycle, just after its start.
    cycle.events = {{0.02f, "PlayGateClip"}};
    auto* animator = go->AddComponent<Animator>();
    animator->AddState("Cycle", cycle);
    // The callback keeps a Ref and tests it before the call, so an event with no opener behind it
    // does nothing.
    Ref<GateOpener_Audio> sound(opener);
    animator->BindEvent("PlayGateClip", [sound] {
        if (sound) sound->PlayGateClip();
    });
    // The clip carries only time and an event and does not move anything itself, so BoomGate is
    // given both the hinge and the animator.
    auto* gate = go->AddComponent<BoomGate>();
    gate->arm = hinge;
    gate->cycle = animator;
    return go;
}

void CityProps::BuildRestartZones(GameObject* root, const CityData& c) {
    for (size_t i = 0; i < c.restartZones.size(); ++i) {
        const CityZone& z = c.restartZones[i];
        // The index keeps the names apart, as in RestartTrigger_0. Centre and size come straight
        // from the file, with no heading, so the zones stay aligned with the world axes unless the
        // root is turned.
        Volume(root, "RestartTrigger_" + std::to_string(i), z.centre, z.size)->AddComponent<RestartTrigger>();
    }
}
