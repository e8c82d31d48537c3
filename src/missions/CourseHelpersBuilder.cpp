/*
 * Turns the optional helpers of a course into objects under the root it is given: a direction
 * arrow, trigger pairs around steep ramps, tunnels with their own reverb, and checkpoint chimes.
 * Build walks the lists and makes each piece from the small functions above it, which create a
 * child, give it a mesh, a trigger box or a sound, and hand it back. Behaviour is left to the
 * components attached here, so the work is mostly wiring each one to the object, material or sound
 * it acts on. Everything is placed in the local frame of its parent, so the helpers follow the
 * root.
 */
#include "missions/CourseHelpersBuilder.h"

#include <algorithm>

#include "missions/ArrowController.h"
#include "missions/ArrowEmission_Script.h"
#include "missions/ArrowRig.h"
#include "missions/CheckPoint.h"
#include "missions/EnableReverbZone.h"
#include "platform/Audio.h"
#include "platform/AudioReverbZone.h"
#include "platform/Meshes.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace {

GameObject* Child(GameObject* parent, const std::string& name, const Vec3& at, float yaw = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalRotation(math::Euler(0, yaw, 0));
    return go;
}

void Draw(GameObject* go, MeshPtr mesh, MaterialPtr m) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(m));
}

// Each call makes a new material, so pieces meant to share one must be given the same pointer.
MaterialPtr Paint(const char* name, const Color& c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

// As a trigger the box reports the car without stopping it; the size is the full extent, centred
// on the object.
BoxCollider* Volume(GameObject* go, const Vec3& size) {
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return box;
}

AudioSource* Sound(GameObject* on, const char* clip, bool loop, float volume) {
    auto* s = on->AddComponent<AudioSource>();
    s->clip = AudioLibrary::Get(clip);
    s->loop = loop;
    s->volume = volume;
    // Loops start by themselves, while a one-shot stays silent until something plays it.
    s->playOnAwake = loop;
    s->outputGroup = AudioMixer::kSfx;
    return s;
}

void BuildArrow(GameObject* root) {
    GameObject* rig = Child(root, "DirectionArrow", Vec3(0, -100, 0));
    GameObject* arrow = Child(rig, "Arrow", Vec3(0));
    // A chevron pointing along +Z: the arrow looks at the target, so +Z is where to go.
    auto paint = Paint("Arrow", Color(1.0f, 0.6f, 0.1f, 1));
    Draw(Child(arrow, "Shaft", Vec3(0, 0, -0.25f)), meshes::Box(Vec3(0.22f, 0.12f, 0.9f)), paint);
    for (float side : {-1.0f, 1.0f})
        Draw(Child(arrow, side < 0 ? "HeadL" : "HeadR", Vec3(side * 0.2f, 0, 0.25f), side * 40.0f),
             meshes::Box(Vec3(0.18f, 0.12f, 0.7f)), paint);
    rig->AddComponent<ArrowRig>();
    auto* controller = rig->AddComponent<ArrowController>();
    controller->arrow = arrow;
    controller->cantrack = true;
    arrow->AddComponent<ArrowEmission_Script>()->ArrowMat = paint;
}

void BuildTunnel(GameObject* root, const CourseTunnel& t, size_t i) {
    // Made when the first tunnel is built, then shared by all later ones.
    static const MaterialPtr concrete = Paint("Tunnel", Color(0.45f, 0.46f, 0.5f, 1));
    GameObject* go = Child(root, "Tunnel_" + std::to_string(i), t.position, t.yaw);
    const float w = t.size.x, h = t.size.y, l = t.size.z, wall = 0.6f;
    for (float side : {-1.0f, 1.0f}) {
        // The size is the inner room, so walls stand outside it: for a width of 12 their centres
        // are at 6.3 either side and their inner faces at 6.
        GameObject* g = Child(go, side < 0 ? "WallL" : "WallR", Vec3(side * (w + wall) * 0.5f, h * 0.5f, 0));
        Draw(g, meshes::Box(Vec3(wall, h, l)), concrete);
        g->AddComponent<BoxCollider>()->size = Vec3(wall, h, l);
    }
    GameObject* roof = Child(go, "Roof", Vec3(0, h + wall * 0.5f, 0));
    // Two wall thicknesses wider than the room, so the roof also covers the wall tops: 13.2 for a
    // width of 12.
    Draw(roof, meshes::Box(Vec3(w + 2 * wall, wall, l)), concrete);
    roof->AddComponent<BoxCollider>()->size = Vec3(w + 2 * wall, wall, l);
    // Inside, a low rumble and every other sound come back off the walls: the room's reverb is on only
    // while the car is in.
    GameObject* inside = Child(go, "ReverbVolume", Vec3(0, h * 0.5f, 0));
    Volume(inside, Vec3(w, h, l));
    // A separate object under the trigger, so the zone can be switched off while the trigger stays
    // active.
    GameObject* zone = Child(inside, "ReverbZone", Vec3(0));
    Sound(zone, "engine", true, 0.35f);
    auto* room = zone->AddComponent<AudioReverbZone>();
    room->reverbLevel = 0.6f;
    // A 30 m tunnel gives 1.5 s; below 16 m it stays at 0.8, above 50 m at 2.5.
    room->decayTime = std::clamp(l / 20.0f, 0.8f, 2.5f);  // a longer tunnel rings longer
    inside->AddComponent<EnableReverbZone>()->ReverbZone = zone;
}

}  // namespace

void CourseHelpersBuilder::Build(GameObject* root, const CourseHelpers& h) {
    if (h.arrow) BuildArrow(root);
    for (size_t i = 0; i < h.slopes.size(); ++i) {
        const std::string n = std::to_string(i);
        GameObject* enter = Child(root, "SlopeEnter_" + n, h.slopes[i].enter);
        enter->tag = "SlopeEnter";
        // No yaw is passed, so the 14 m side lies along the root's X axis.
        Volume(enter, Vec3(14, 6, 2));
        GameObject* exit = Child(root, "SlopeExit_" + n, h.slopes[i].exit);
        exit->tag = "SlopeExit";
        Volume(exit, Vec3(14, 6, 2));
    }
    for (size_t i = 0; i < h.tunnels.size(); ++i) BuildTunnel(root, h.tunnels[i], i);
    for (size_t i = 0; i < h.checkpoints.size(); ++i) {
        GameObject* mark = Child(root, "CheckPoint_" + std::to_string(i), h.checkpoints[i]);
        Volume(mark, Vec3(12, 5, 2));
        // The chime sits beside the marker, not on it: the marker is gone the frame it is taken, and a
        // sound on it would go with it before it was heard.
        GameObject* chime = Child(root, "CheckPointChime_" + std::to_string(i), h.checkpoints[i]);
        mark->AddComponent<CheckPoint>()->Coins = Sound(chime, "coin", false, 1);
    }
}
