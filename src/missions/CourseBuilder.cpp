/*
 * Builds a stunt course's object tree from plain CourseData. Build creates the root, then the
 * blocks and ramps, gates, fail zones, coins, hazards and finish, and lets the helper and scenery
 * builders add theirs. ParkourMission goes on the root last and receives the gates, start points,
 * rewards and catch-all zone made before it. The small helpers Child, Draw and Volume place,
 * render and give triggers to the parts, with materials shared by name. MakeTemplate wraps the
 * same work so a course can be built repeatedly.
 */
#include "missions/CourseBuilder.h"

#include <cmath>
#include <map>
#include <memory>

#include "garage/Clutch_Script.h"
#include "missions/CheckPoint_Stunts.h"
#include "missions/CourseArt.h"
#include "missions/CourseHelpersBuilder.h"
#include "missions/FinishPoint_Parkour.h"
#include "missions/ParkourMission.h"
#include "missions/StuntsLevelFailed_Trigger.h"
#include "platform/Audio.h"
#include "platform/Meshes.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "props/HammerScript.h"
#include "props/MovingFloors.h"
#include "props/MovingPlatform.h"
#include "props/PickCoins.h"
#include "props/Spin.h"
#include "scenery/CourseScenery.h"

using namespace platform;

// Returns one shared material per name, created on first request. Changing a returned material
// changes each object drawn with that name.
MaterialPtr CourseBuilder::SharedMaterial(const std::string& name) {
    static const std::map<std::string, Color> colours = {
        {"road", {0.22f, 0.23f, 0.26f, 1}},        {"deck", {0.35f, 0.37f, 0.42f, 1}},
        {"wall", {0.8f, 0.2f, 0.16f, 1}},          {"ramp", {0.95f, 0.62f, 0.12f, 1}},
        {"grass", {0.24f, 0.5f, 0.22f, 1}},        {"gate", {0.1f, 0.85f, 0.95f, 1}},
        {"water", {0.12f, 0.4f, 0.85f, 0.8f}},     {"lava", {1.0f, 0.32f, 0.05f, 1}},
        {"coin", {1.0f, 0.8f, 0.1f, 1}},           {"hammer", {0.55f, 0.3f, 0.15f, 1}},
        {"floor", {0.3f, 0.75f, 0.4f, 1}},         {"finish", {0.95f, 0.95f, 0.95f, 1}},
        {"finishBanner", {0.15f, 0.7f, 0.25f, 1}}, {"asphalt", {0.3f, 0.31f, 0.33f, 1}},
        {"kerb", {0.75f, 0.75f, 0.72f, 1}},        {"cone", {1.0f, 0.45f, 0.05f, 1}},
        {"barrier", {0.9f, 0.15f, 0.12f, 1}},      {"stripe", {0.97f, 0.97f, 0.95f, 1}},
        {"bayLine", {1.0f, 0.9f, 0.2f, 1}},        {"bayFloor", {0.2f, 0.42f, 0.75f, 1}},
        {"arrow", {0.2f, 0.95f, 0.35f, 1}},        {"parkedCar0", {0.75f, 0.1f, 0.12f, 1}},
        {"parkedCar1", {0.15f, 0.3f, 0.7f, 1}},    {"parkedCar2", {0.85f, 0.85f, 0.88f, 1}},
        {"parkedCar3", {0.15f, 0.15f, 0.17f, 1}}};
    static std::map<std::string, MaterialPtr> cache;
    // Indexing adds an empty entry for a new name, which the next lines fill.
    auto& m = cache[name];
    if (!m) {
        m = std::make_shared<Material>(name);
        auto it = colours.find(name);
        // A name missing from the table takes the plain road colour, without the asphalt picture,
        // which is tied to the exact name "road".
        m->SetColor(it != colours.end() ? it->second : colours.at("road"));
        // Replaces the table's colour with a lighter one, as the asphalt picture is laid over it.
        if (name == "road")
            m->SetColor(Color(0.36f, 0.37f, 0.4f, 1)), m->SetMainTexture(CourseArt::Asphalt());
        if (name == "ramp") m->SetColor(Color::White()), m->SetMainTexture(CourseArt::RampChevrons());
        // This name has no entry in the table, so white replaces the fallback road colour.
        if (name == "gateBanner") m->SetColor(Color::White()), m->SetMainTexture(CourseArt::Chequer());
        if (name == "coin") m->SetFloat("_Glossiness", 0.8f);
    }
    return m;
}

namespace {

Quat Yaw(float degrees) {
    return math::Euler(0, degrees, 0);
}

// Creates an object under parent and places it in the parent's own space, so moving or turning a
// parent carries its parts along.
GameObject* Child(GameObject* parent, const std::string& name, const Vec3& local,
                  const Quat& rot = Quat(1, 0, 0, 0)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(local);
    go->transform().SetLocalRotation(rot);
    return go;
}

void Draw(GameObject* go, MeshPtr mesh, const std::string& material) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(CourseBuilder::SharedMaterial(material));
}

GameObject* Point(GameObject* parent, const std::string& name, const CoursePose& pose) {
    return Child(parent, name, pose.position, Yaw(pose.yaw));
}

// Adds a box that reports entry without blocking the car; center is relative to the object, so
// callers can rest the box on the ground.
BoxCollider* Volume(GameObject* go, const Vec3& size, const Vec3& center) {
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = center;
    return box;
}

}  // namespace

void CourseBuilder::BuildScenery(GameObject* root, const std::vector<CourseBlock>& blocks,
                                 const std::vector<CourseRamp>& ramps) {
    for (size_t i = 0; i < blocks.size(); ++i) {
        const CourseBlock& b = blocks[i];
        GameObject* go = Child(root, "Block_" + std::to_string(i), b.position, math::Euler(b.rotation));
        MeshPtr box = meshes::Box(b.size);
        // Only road blocks carry the lane picture, so only they need their top face remapped.
        if (b.material == "road") CourseArt::MapRoadTop(*box, b.size);
        Draw(go, box, b.material);
        // The collider has the drawn box's size and sits on the same object, so the block's
        // rotation turns both.
        go->AddComponent<BoxCollider>()->size = b.size;
    }
    for (size_t i = 0; i < ramps.size(); ++i) {
        const CourseRamp& r = ramps[i];
        GameObject* go = Child(root, "Ramp_" + std::to_string(i), r.position, Yaw(r.yaw));
        Draw(go, meshes::Wedge(r.size), "ramp");
        // The slope is solid as one tilted box: its flat face gives every wheel the same edge to leave
        // from, where a triangle mesh's seams can kick one side of the car.
        const float slope = std::atan2(r.size.y, r.size.z);
        // The slab's length is the slope's own length, not its footprint: a ramp 3 high and 4 long
        // gets a slab of 5, tilted about 36.9 degrees.
        const float length = std::sqrt(r.size.y * r.size.y + r.size.z * r.size.z);
        const float thickness = 1.0f;
        GameObject* solid =
            Child(go, "Slope", Vec3(0, r.size.y * 0.5f, 0), math::Euler(-slope * math::kRad2Deg, 0, 0));
        // The slab starts out centred on the slope surface. Sinking it by half its thickness along
        // its own tilted up direction brings its top face level with the drawn slope; a straight
        // drop would leave the two out of line.
        solid->transform().SetLocalPosition(solid->transform().localPosition() -
                                            solid->transform().localRotation() *
                                                Vec3(0, thickness * 0.5f, 0));
        solid->AddComponent<BoxCollider>()->size = Vec3(r.size.x, thickness, length);
        // The tall face is solid too: a car that comes up short of a landing ramp hits its wall rather
        // than dropping inside the ramp.
        if (r.size.y > 2.0f) {
            // Stops 1 m below the lip, where the slope slab takes over: a 3 m ramp gets a face
            // from 0 to 2 m. The 0.15 inset is half the box's depth, so its outer side is flush
            // with the back of the ramp.
            GameObject* face = Child(go, "Face", Vec3(0, (r.size.y - 1.0f) * 0.5f, r.size.z * 0.5f - 0.15f));
            face->AddComponent<BoxCollider>()->size = Vec3(r.size.x, r.size.y - 1.0f, 0.3f);
        }
    }
}

namespace {

// Builds a gate whose origin is at road level. The trigger and sound sit on the gate object, and
// the parts that disappear after a pass sit under "Visual".
CheckPoint_Stunts* BuildGate(GameObject* root, const CourseGate& g, size_t i) {
    GameObject* go = Point(root, "Gate_" + std::to_string(i), g.pose);
    // Raised by half its height so the trigger stands on the road; 2 m of depth gives a fast car
    // more than a thin plane to cross.
    Volume(go, Vec3(g.width, g.height, 2.0f), Vec3(0, g.height * 0.5f, 0));
    auto* audio = go->AddComponent<AudioSource>();
    audio->clip = AudioLibrary::Get("coin");
    audio->playOnAwake = false;
    audio->outputGroup = platform::AudioMixer::kSfx;

    GameObject* visual = Child(go, "Visual", Vec3(0, 0, 0));
    const float post = 0.35f;
    GameObject* left = Child(visual, "PostL", Vec3(-g.width * 0.5f, g.height * 0.5f, 0));
    Draw(left, meshes::Box(Vec3(post, g.height, post)), "gate");
    GameObject* right = Child(visual, "PostR", Vec3(g.width * 0.5f, g.height * 0.5f, 0));
    Draw(right, meshes::Box(Vec3(post, g.height, post)), "gate");
    GameObject* top = Child(visual, "Bar", Vec3(0, g.height, 0));
    Draw(top, meshes::Box(Vec3(g.width + post, post, post)), "gate");
    // A chequered banner under the bar: the gate reads as a gate from far down the course.
    GameObject* banner = Child(visual, "Banner", Vec3(0, g.height - post * 0.5f - 0.35f, 0));
    // The banner's top meets the underside of the bar: on a 5 m gate the bar ends at 4.825, and
    // the 0.7 m banner is centred at 4.475.
    Draw(banner, meshes::Box(Vec3(g.width, 0.7f, 0.12f)), "gateBanner");

    // A child of the root and not of the gate, because the respawn pose is given in course space.
    GameObject* respawn =
        Child(root, "Gate_" + std::to_string(i) + "_Respawn", g.respawn.position, Yaw(g.respawn.yaw));

    // Kept outside "Visual", so the gate script hides and shows it separately.
    GameObject* label = Child(go, "DistanceLabel", Vec3(0, g.height + 1.2f, 0));
    label->AddComponent<Canvas>()->worldSpace = true;
    auto* text = label->AddComponent<Text>();
    text->fontSize = 32;
    text->color = Color(1, 1, 1, 1);

    auto* gate = go->AddComponent<CheckPoint_Stunts>();
    // Update and the pass handling both rely on this reference: hiding the visual is what stops
    // the distance readout.
    gate->Checkpoint_Visual = visual;
    gate->DestinationTrigger = respawn;
    gate->distance = text;
    gate->checkpointAudio = audio;
    return gate;
}

// Builds a trigger that fails the level, with kind choosing both its look and the reason given.
StuntsLevelFailed_Trigger* BuildFailZone(GameObject* root, const CourseFailZone& z, size_t i) {
    GameObject* go = Child(root, "FailZone_" + std::to_string(i) + "_" + z.kind, z.position);
    Volume(go, z.size, Vec3(0));
    // The kind doubles as the material name, so a new visible kind needs a colour in
    // SharedMaterial or it is drawn in the road colour. A "fall" zone stays invisible.
    if (z.kind != "fall") Draw(go, meshes::Box(z.size), z.kind);
    auto* zone = go->AddComponent<StuntsLevelFailed_Trigger>();
    // Looked up after Volume has added the box, since there would be no collider to find earlier.
    zone->failCollider = go->GetComponent<Collider>();
    // Kinds other than water and lava keep the component's default reason.
    if (z.kind == "water") zone->failReason = "In the water";
    if (z.kind == "lava") zone->failReason = "In the lava";
    return zone;
}

void BuildCoin(GameObject* root, const Vec3& at, size_t i) {
    GameObject* go = Child(root, "Coin_" + std::to_string(i), at);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1.4f;
    // A small coin low over the road, spinning; the pick-up volume stays as big as before.
    GameObject* spinner = Child(go, "Spinner", Vec3(0, -0.35f, 0));
    spinner->AddComponent<Spin>();
    // The quarter turn stands the disc on its edge. It sits on a child of the spinner, so the spin
    // and the tilt stay apart.
    GameObject* visual = Child(spinner, "Visual", Vec3(0), math::Euler(90, 0, 0));
    Draw(visual, meshes::Cylinder(0.38f, 0.08f, 16), "coin");
    // The pick-up flash: a small ring that widens a little and is gone, never as big as the view.
    GameObject* burst = Child(go, "Effect", Vec3(0, -0.35f, 0));
    Draw(burst, meshes::Torus(0.4f, 0.03f, 20, 6), "coin");
    Tween::Scale(burst, Vec3(0.5f), Vec3(1.1f), 0.25f);
    // The flash and the reward text start hidden and are handed to PickCoins below.
    burst->SetActive(false);
    GameObject* popup = Child(go, "Reward", Vec3(0, 2.0f, 0));
    popup->AddComponent<Canvas>()->worldSpace = true;
    popup->AddComponent<Text>()->text = "+10";
    popup->SetActive(false);
    auto* audio = go->AddComponent<AudioSource>();
    audio->clip = AudioLibrary::Get("coin");
    audio->playOnAwake = false;
    audio->outputGroup = platform::AudioMixer::kSfx;
    auto* pick = go->AddComponent<PickCoins>();
    pick->coin = burst;
    pick->reward = popup;
    // The whole coin object, so the pick-up script has the root of the collider, visual and
    // effects.
    pick->mainObject = go;
    pick->coinaudio = audio;
}

// Builds the swinging hammers and moving floors. Both are driven by scripts, so their bodies are
// kinematic and a car's hit does not push them off course.
void BuildHazards(GameObject* root, const CourseData& c) {
    for (size_t i = 0; i < c.hammers.size(); ++i) {
        const CourseHammer& h = c.hammers[i];
        GameObject* pivot = Child(root, "Hammer_" + std::to_string(i), h.pivot);
        auto* body = pivot->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        // The arm is centred half its length below the pivot and the head hangs at the full
        // length, so turning the pivot alone swings both.
        GameObject* arm = Child(pivot, "Arm", Vec3(0, -h.length * 0.5f, 0));
        Draw(arm, meshes::Box(Vec3(0.3f, h.length, 0.3f)), "hammer");
        GameObject* head = Child(pivot, "Head", Vec3(0, -h.length, 0));
        Draw(head, meshes::Box(Vec3(1.6f, 1.6f, 2.4f)), "hammer");
        head->AddComponent<BoxCollider>()->size = Vec3(1.6f, 1.6f, 2.4f);
        auto* hammer = pivot->AddComponent<HammerScript>();
        // Starting the timer at the hammer's phase lets several hammers swing out of step.
        hammer->timer = h.phase;
        hammer->rotation = h.amplitude;
        // Phase and amplitude are set before SwingAt is asked for the angles at plus and minus a
        // quarter turn.
        hammer->angleForAudio_0 = hammer->SwingAt(math::kPi * 0.5f);
        hammer->angleForAudio_1 = hammer->SwingAt(-math::kPi * 0.5f);
        auto* aud = pivot->AddComponent<AudioSource>();
        aud->clip = AudioLibrary::Get("click");
        aud->playOnAwake = false;
        aud->outputGroup = platform::AudioMixer::kSfx;
        hammer->aud = aud;
    }
    for (size_t i = 0; i < c.floors.size(); ++i) {
        const CourseFloor& f = c.floors[i];
        GameObject* go = Child(root, "MovingFloor_" + std::to_string(i), f.start);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        Draw(go, meshes::Box(f.size), "floor");
        go->AddComponent<BoxCollider>()->size = f.size;
        // The riding zone begins exactly at the floor's top: for a floor 1 m thick it spans 0.5 to
        // 2.0 m above the floor's centre. As a child, it travels with the floor.
        GameObject* ride = Child(go, "Ride", Vec3(0, f.size.y * 0.5f + 0.75f, 0));
        Volume(ride, Vec3(f.size.x, 1.5f, f.size.z), Vec3(0));
        ride->AddComponent<MovingPlatform>();
        auto* mover = go->AddComponent<MovingFloors>();
        // Stops are world positions: the stunt scene creates its courses at the origin.
        mover->speed = f.speed;
        mover->waitTime = f.wait;
        mover->startPosition = f.start;
        mover->midPosition = f.mid;
        mover->finalPosition = f.final;
    }
}

void BuildFinish(GameObject* root, const CourseData& c) {
    // ArrowRig looks this object up by the name "FinishPoint" once the gates are used up, so
    // renaming it leaves the arrow without a final target.
    GameObject* go = Point(root, "FinishPoint", c.finish);
    Volume(go, c.finishSize, Vec3(0, c.finishSize.y * 0.5f, 0));
    go->AddComponent<FinishPoint_Parkour>();
    const float w = c.finishSize.x, h = c.finishSize.y;
    Draw(Child(go, "PostL", Vec3(-w * 0.5f, h * 0.5f, 0)), meshes::Box(Vec3(0.5f, h, 0.5f)), "finish");
    Draw(Child(go, "PostR", Vec3(w * 0.5f, h * 0.5f, 0)), meshes::Box(Vec3(0.5f, h, 0.5f)), "finish");
    Draw(Child(go, "Banner", Vec3(0, h, 0)), meshes::Box(Vec3(w + 0.5f, 1.2f, 0.3f)), "finishBanner");
    // Centred 2 cm up and 4 cm thick, so the line's underside rests at road level and its top
    // shows above it.
    Draw(Child(go, "Line", Vec3(0, 0.02f, 0)), meshes::Box(Vec3(w, 0.04f, 1.0f)), "finish");
    // A windmill on the banner: it turns lazily, then whirls round now and again.
    Draw(Child(go, "FanMast", Vec3(0, h + 1.6f, 0)), meshes::Box(Vec3(0.25f, 2.0f, 0.25f)), "finish");
    GameObject* fan = Child(go, "FinishFan", Vec3(0, h + 2.6f, -0.3f));
    Draw(Child(fan, "Hub", Vec3(0), math::Euler(90, 0, 0)), meshes::Cylinder(0.3f, 0.25f, 12), "finish");
    for (int i = 0; i < 3; ++i) {
        // The arms are turned 0, 120 and 240 degrees about the hub. Each blade is offset inside
        // its arm, so it reaches from 0.15 to 2.05 m out along that arm's direction.
        GameObject* arm = Child(fan, "Blade_" + std::to_string(i), Vec3(0), math::Euler(0, 0, 120.0f * i));
        Draw(Child(arm, "Blade", Vec3(0, 1.1f, 0)), meshes::Box(Vec3(0.4f, 1.9f, 0.06f)), "finishBanner");
    }
    auto* spin = fan->AddComponent<Clutch_Script>();
    spin->rotation = 40;
}

}  // namespace

GameObject* CourseBuilder::Build(const CourseData& c) {
    GameObject* root = GameObject::Create("Course_" + c.name);
    BuildScenery(root, c.blocks, c.ramps);
    std::vector<Ref<CheckPoint_Stunts>> gates;
    // The list keeps the data's order, and ArrowRig indexes it with the course's next checkpoint
    // number, so reordering gates changes the route.
    for (size_t i = 0; i < c.gates.size(); ++i) gates.emplace_back(BuildGate(root, c.gates[i], i));
    std::vector<StuntsLevelFailed_Trigger*> zones;
    for (size_t i = 0; i < c.failZones.size(); ++i) zones.push_back(BuildFailZone(root, c.failZones[i], i));
    for (size_t i = 0; i < c.coins.size(); ++i) BuildCoin(root, c.coins[i], i);
    BuildHazards(root, c);
    BuildFinish(root, c);
    CourseHelpersBuilder::Build(root, c.helpers);
    CourseScenery::Dress(root, c);

    auto* course = root->AddComponent<ParkourMission>();
    // The start points are made here as children of the root, so they move and go away with the
    // course.
    course->MissionStartPosition = Point(root, "MissionStartPosition", c.start);
    course->MissionStartPositionSec = Point(root, "MissionStartPositionSec", c.secondStart);
    course->MissionCompleteReward_Cash = c.rewardCash;
    course->MissionCompleteReward_Diamond = c.rewardDiamond;
    course->CheckPoints = gates;
    // Uses at, so an index outside the zones throws instead of reading past the list; a negative
    // one becomes huge and throws too. Each course therefore needs at least one fail zone.
    course->levelFailTrigger = zones.at(static_cast<size_t>(c.failTrigger));
    // Overrides whatever reason BuildFailZone gave this zone, even a water or lava one.
    course->levelFailTrigger->failReason = "Fell";  // the catch-all under the whole course
    return root;
}

Template CourseBuilder::MakeTemplate(const CourseData& course) {
    // The template owns a copy of the data, so it stays usable after the caller's course is gone;
    // copies of the template share that one copy.
    auto data = std::make_shared<const CourseData>(course);
    return [data]() { return Build(*data); };
}
