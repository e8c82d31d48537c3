/*
 * Builds the moving props and trigger zones as small trees of game objects. Placed makes the root,
 * Piece hangs the drawn parts under it, and a behaviour component goes on just the object that has
 * to move or react. Meshes and most materials are function statics, made on the first call and
 * shared by later props of the same kind, so changing one in place changes them all. Positions are
 * local to the given parent.
 */
#include "scenery/AmbientProps.h"

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Audio.h"
#include "platform/Meshes.h"
#include "platform/physics/Collider.h"
#include "scenery/City_Optimisation.h"
#include "scenery/ContinuousRotation.h"
#include "scenery/CraneRotate.h"
#include "scenery/ImageLookAt.h"
#include "scenery/MeshKit.h"
#include "scenery/Movement.h"
#include "scenery/PlayAudio.h"
#include "scenery/SceneryArt.h"
#include "scenery/SkyRotate.h"
#include "scenery/WindRotate.h"

using namespace platform;

namespace {

MaterialPtr Paint(const char* name, const Color& c, TexturePtr tex = nullptr, Color glow = {0, 0, 0, 1}) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    if (tex) m->SetMainTexture(std::move(tex));
    // Black, the default glow, leaves the material's emission untouched.
    if (glow.r + glow.g + glow.b > 0) m->SetColor("_EmissionColor", glow);
    return m;
}

// Adds one drawn child; at is an offset from the parent, which is how the props stack their parts.
GameObject* Piece(GameObject* parent, const std::string& name, const MeshPtr& mesh, const MaterialPtr& mat,
                  const Vec3& at = Vec3(0), bool shadows = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetMaterial(mat);
    r->castShadows = shadows;
    return go;
}

GameObject* Placed(GameObject* parent, const std::string& name, const Vec3& at, float yaw) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalRotation(math::Euler(0, yaw, 0));
    return go;
}

// A trigger reports what enters it without blocking it, so cars drive straight through.
BoxCollider* Zone(GameObject* go, const Vec3& size) {
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return box;
}

}  // namespace

GameObject* AmbientProps::Crane(GameObject* parent, const Vec3& at, float yaw, float speed) {
    static const MaterialPtr yellow = Paint("CraneYellow", Color(0.95f, 0.72f, 0.1f, 1));
    // Used for the tower mesh and for the height of the jib, so the two stay joined when it
    // changes. Being static, it is readable in the lambda without a capture.
    static const float h = 34;
    static const MeshPtr tower = [] {
        auto m = std::make_shared<Mesh>();
        mesh_kit::Box(*m, Vec3(5, 1.5f, 5), Vec3(0, 0.75f, 0));  // footing
        for (float x : {-0.9f, 0.9f})
            for (float z : {-0.9f, 0.9f}) mesh_kit::Box(*m, Vec3(0.3f, h, 0.3f), Vec3(x, h * 0.5f, z));
        // Rings at 3, 6 and so on up to 33; the strict test leaves the top, 34, to the jib.
        for (float y = 3; y < h; y += 3)
            mesh_kit::Box(*m, Vec3(2.1f, 0.25f, 2.1f), Vec3(0, y, 0));  // lattice rings
        return mesh_kit::Done(m);
    }();
    // Modelled round the turning axis at x = z = 0: the arm reaches z = 26 and the counter-arm z =
    // -11. Cable and load belong to the same mesh, so they swing round with the arm.
    static const MeshPtr jib = [] {
        auto m = std::make_shared<Mesh>();
        mesh_kit::Box(*m, Vec3(1.2f, 1.2f, 30), Vec3(0, 0.6f, 11));          // the arm
        mesh_kit::Box(*m, Vec3(1.2f, 1.0f, 9), Vec3(0, 0.5f, -6.5f));        // counter-arm
        mesh_kit::Box(*m, Vec3(2.4f, 2.2f, 2.4f), Vec3(0, 1.1f, -10));       // counterweight
        mesh_kit::Box(*m, Vec3(1.8f, 1.8f, 1.8f), Vec3(1.5f, -0.9f, 0.5f));  // cab
        mesh_kit::Box(*m, Vec3(0.6f, 5, 0.6f), Vec3(0, 3.7f, 0));            // mast top
        mesh_kit::Box(*m, Vec3(0.08f, 12, 0.08f), Vec3(0, -6, 19));          // cable
        mesh_kit::Box(*m, Vec3(1.6f, 0.9f, 1.6f), Vec3(0, -12.4f, 19));      // hook load
        return mesh_kit::Done(m);
    }();
    GameObject* crane = Placed(parent, "Crane", at, yaw);
    Piece(crane, "Tower", tower, yellow);
    GameObject* top = Piece(crane, "Jib", jib, yellow, Vec3(0, h, 0));
    // On the jib alone, so the tower stays still.
    top->AddComponent<CraneRotate>()->speed = speed;
    return crane;
}

GameObject* AmbientProps::WindTurbine(GameObject* parent, const Vec3& at, float yaw) {
    static const MaterialPtr white = Paint("TurbineWhite", Color(0.92f, 0.93f, 0.95f, 1));
    static const float h = 46;
    static const MeshPtr mast = [] {
        auto m = std::make_shared<Mesh>();
        meshes::Append(*m, *meshes::Cylinder(1.1f, h, 12), glm::translate(Mat4(1.0f), Vec3(0, h * 0.5f, 0)));
        mesh_kit::Box(*m, Vec3(5, 2.4f, 2.4f), Vec3(0.8f, h + 1.2f, 0));  // nacelle along x
        return mesh_kit::Done(m);
    }();
    static const MeshPtr rotor = [] {
        auto m = std::make_shared<Mesh>();
        meshes::Append(*m, *meshes::Sphere(1.2f, 10, 8));
        for (int k = 0; k < 3; ++k) {
            // 2.0944 radians is 120 degrees. The same q moves the blade's centre and turns its
            // box, so each blade points away from the hub; unturned it spans y 0.5 to 19.5.
            const Quat q = glm::angleAxis(float(k) * 2.0944f, Vec3(1, 0, 0));
            mesh_kit::Box(*m, Vec3(0.35f, 19, 1.5f), q * Vec3(0, 10, 0), q);
        }
        return mesh_kit::Done(m);
    }();
    GameObject* turbine = Placed(parent, "WindTurbine", at, yaw);
    Piece(turbine, "Mast", mast, white);
    // The rotor is its own object with the hub as origin, so it spins in place. At x = 3.8 the
    // blades, 0.35 thick, pass just in front of the nacelle, which ends at 3.3.
    GameObject* hub = Piece(turbine, "Rotor", rotor, white, Vec3(3.8f, h + 1.2f, 0));
    hub->AddComponent<WindRotate>();
    return turbine;
}

GameObject* AmbientProps::DriftingSky(GameObject* parent, float speed) {
    // Laid over so that its z is up: turning it about z turns the clouds round the sky.
    GameObject* sky = GameObject::Create("Sky", parent);
    sky->transform().SetLocalRotation(math::Euler(-90, 0, 0));
    // The skybox and its turner share one object: SkyRotate acts on the object that carries the
    // sky.
    sky->AddComponent<Skybox>();
    sky->AddComponent<SkyRotate>()->speed = speed;
    return sky;
}

// The hull is modelled nose to +z, and the yaw turns that nose along the drift: (3, 0, 0) gives 90
// degrees, (0, 0, 2) gives 0. Zero drift also gives 0. Height plays no part in the heading, though
// the whole vector goes to Movement.
GameObject* AmbientProps::Blimp(GameObject* parent, const Vec3& at, const Vec3& drift) {
    static const MaterialPtr skin = Paint("BlimpSkin", Color(0.85f, 0.86f, 0.9f, 1));
    static const MeshPtr hull = [] {
        auto m = std::make_shared<Mesh>();
        // The unit sphere becomes a hull 10 wide and 28 long; the fins at z = -12 mark the tail.
        meshes::Append(*m, *meshes::Sphere(1, 16, 10), glm::scale(Mat4(1.0f), Vec3(5, 5, 14)));
        mesh_kit::Box(*m, Vec3(0.4f, 4, 3), Vec3(0, 3.5f, -12));  // fins
        mesh_kit::Box(*m, Vec3(7, 0.4f, 3), Vec3(0, 0, -12));
        mesh_kit::Box(*m, Vec3(1.8f, 1.4f, 4), Vec3(0, -5.2f, 1));  // gondola
        return mesh_kit::Done(m);
    }();
    GameObject* blimp = Placed(parent, "Blimp", at, std::atan2(drift.x, drift.z) * math::kRad2Deg);
    Piece(blimp, "Hull", hull, skin, Vec3(0), false);
    blimp->AddComponent<Movement>()->movementVector = drift;
    return blimp;
}

GameObject* AmbientProps::TurningSign(GameObject* parent, const Vec3& at) {
    static const MaterialPtr pole = Paint("SignPole", Color(0.35f, 0.36f, 0.4f, 1));
    static const MaterialPtr face =
        Paint("SignFace", Color::White(), SceneryArt::SignBoard(), Color(0.2f, 0.2f, 0.2f, 1));
    static const MeshPtr post = meshes::Box(Vec3(0.25f, 4, 0.25f));
    static const MeshPtr board = [] {
        auto m = std::make_shared<Mesh>();
        const float w = 2.4f, h = 1.2f;
        // The picture on the back face: the sign looks where the car looks, so the driver sees its back.
        mesh_kit::Quad(*m, Vec3(-w / 2, -h / 2, -0.06f), Vec3(w / 2, -h / 2, -0.06f),
                       Vec3(w / 2, h / 2, -0.06f), Vec3(-w / 2, h / 2, -0.06f), Vec3(0, 0, -1));
        // The other side samples only a tiny patch of the picture, so it comes out nearly plain
        // instead of showing the advert mirrored or twice.
        mesh_kit::Quad(*m, Vec3(w / 2, -h / 2, 0.06f), Vec3(-w / 2, -h / 2, 0.06f),
                       Vec3(-w / 2, h / 2, 0.06f), Vec3(w / 2, h / 2, 0.06f), Vec3(0, 0, 1),
                       Vec2(0.02f, 0.9f), Vec2(0.03f, 0.95f));
        return mesh_kit::Done(m);
    }();
    GameObject* sign = Placed(parent, "TurningSign", at, 0);
    Piece(sign, "Pole", post, pole, Vec3(0, 2, 0));
    // The board's lower edge is at 4.4 - 0.6 = 3.8, a little below the top of the pole at 4, so no
    // gap shows.
    GameObject* b = Piece(sign, "Board", board, face, Vec3(0, 4.4f, 0));
    // On the board rather than the root, so the pole does not turn with it.
    b->AddComponent<ImageLookAt>();
    return sign;
}

// The mesh is shared by all cubes, but the cube's material is made anew on each call because it
// carries this cube's advert.
GameObject* AmbientProps::AdvertCube(GameObject* parent, const Vec3& at, int advert) {
    static const MaterialPtr pole = Paint("CubePole", Color(0.35f, 0.36f, 0.4f, 1));
    static const MeshPtr post = meshes::Box(Vec3(0.3f, 5, 0.3f));
    static const MeshPtr cube = [] {
        auto m = std::make_shared<Mesh>();
        // The advert on the four sides, each the right way round; the lid and base from its frame.
        for (const Vec3& n : {Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(-1, 0, 0)})
            mesh_kit::Face(*m, n * 1.5f, n, 1.5f, 0.75f);
        // The lid closes the top at half the height, 0.75, and spans the same 1.5 to each side as
        // the faces.
        mesh_kit::Quad(*m, Vec3(-1.5f, 0.75f, -1.5f), Vec3(1.5f, 0.75f, -1.5f), Vec3(1.5f, 0.75f, 1.5f),
                       Vec3(-1.5f, 0.75f, 1.5f), Vec3(0, 1, 0), Vec2(0, 0), Vec2(0.01f, 0.01f));
        mesh_kit::Quad(*m, Vec3(-1.5f, -0.75f, 1.5f), Vec3(1.5f, -0.75f, 1.5f), Vec3(1.5f, -0.75f, -1.5f),
                       Vec3(-1.5f, -0.75f, -1.5f), Vec3(0, -1, 0), Vec2(0, 0), Vec2(0.01f, 0.01f));
        return mesh_kit::Done(m);
    }();
    GameObject* go = Placed(parent, "AdvertCube", at, 0);
    Piece(go, "Pole", post, pole, Vec3(0, 2.5f, 0));
    GameObject* spinner =
        Piece(go, "Cube", cube,
              Paint("AdvertCube", Color::White(), SceneryArt::Advert(advert), Color(0.2f, 0.2f, 0.2f, 1)),
              Vec3(0, 5.8f, 0));
    // Only the cube gets the rotation; the pole is its sibling and stays put.
    auto* spin = spinner->AddComponent<ContinuousRotation>();
    spin->y = true;
    spin->speed = 40;
    return go;
}

// Returns the zone component, already wired to its source, so the caller can adjust it further.
PlayAudio* AmbientProps::SoundZone(GameObject* parent, const std::string& name, const Vec3& at,
                                   const Vec3& size, AudioClipPtr clip) {
    GameObject* go = Placed(parent, name, at, 0);
    Zone(go, size);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->loop = true;
    // Silent at the start: playing is left to PlayAudio, which reaches the source through aud.
    source->playOnAwake = false;
    source->outputGroup = AudioMixer::kSfx;
    auto* zone = go->AddComponent<PlayAudio>();
    zone->aud = source;
    return zone;
}

// block must not be null. at is relative to parent, not to the block, so the caller has to place
// the zone round it.
City_Optimisation* AmbientProps::ShowNear(GameObject* parent, GameObject* block, const Vec3& at,
                                          const Vec3& size) {
    GameObject* go = Placed(parent, "ShowNear_" + block->name, at, 0);
    Zone(go, size);
    auto* zone = go->AddComponent<City_Optimisation>();
    zone->CityBlock = block;
    // The zone is a separate object, so its trigger stays live while the block is hidden. That
    // holds only if parent is neither the block nor something inside it.
    block->SetActive(false);
    return zone;
}
