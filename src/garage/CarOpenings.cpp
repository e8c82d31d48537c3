/*
 * Turns the four openings of a CarModel into objects that can swing. BuildHinge makes a hinge with
 * a Door and its sound, a panel below it and, where the opening has glass, a window below the
 * panel. Build runs it for each opening and stores the hinge and the panel in the VehicleParts it
 * adds to the root.
 */
#include "garage/CarOpenings.h"

#include "garage/Door.h"
#include "garage/VehicleParts.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"

using namespace platform;

namespace {

// The panel's object sits at the middle of its mesh (the garage markers sit there and move with it);
// the mesh is moved to match, so the panel closes exactly onto the shell.
GameObject* BuildHinge(GameObject* root, const char* name, const CarModel::Opening& o,
                       const MaterialPtr& paint, const MaterialPtr& glass) {
    GameObject* hinge = GameObject::Create(name, root);
    hinge->transform().SetLocalPosition(o.hinge);
    // The panel has to be the hinge's first child, because Build finds it with GetChild(0).
    GameObject* panel = GameObject::Create(std::string(name) + "Panel", hinge);
    const Vec3 middle = o.mesh && !o.mesh->vertices.empty() ? o.mesh->bounds.center : Vec3(0);
    panel->transform().SetLocalPosition(middle);
    auto shifted = [&](const MeshPtr& mesh) {
        // Works on a copy, so the model's own mesh stays as it was. A vertex at z = -1.1 with the
        // middle at -0.6 becomes -0.5, and the panel's position adds the -0.6 back.
        auto m = std::make_shared<Mesh>(*mesh);
        for (Vec3& v : m->vertices) v -= middle;
        m->RecalculateBounds();
        ++m->version;
        return m;
    };
    auto* r = panel->AddComponent<MeshRenderer>();
    r->mesh = o.mesh ? shifted(o.mesh) : meshes::Box(Vec3(0.1f));
    r->SetMaterial(paint);
    if (o.glass) {
        GameObject* window = GameObject::Create(std::string(name) + "Glass", panel);
        auto* g = window->AddComponent<MeshRenderer>();
        // Glass is shifted by the panel's middle, not its own, since the window sits at the
        // panel's origin; its own centre would move it out of the frame.
        g->mesh = shifted(o.glass);
        g->SetMaterial(glass);
    }
    const Vec3 open = o.open;
    auto* door = hinge->AddComponent<Door>();
    door->door = hinge;
    // An axis turns only when its angle is not zero; an angle about z in o.open is ignored.
    door->RotateOnAngleX = open.x != 0;
    door->RotateOnAngleY = open.y != 0;
    door->RotateOnAngleZ = false;
    door->rotationAngleX = open.x;
    door->rotationAngleY = open.y;
    door->rotationAngleZ = 0;
    auto* sound = hinge->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->outputGroup = AudioMixer::kSfx;
    door->doorSound = sound;
    door->doorOpen = AudioLibrary::Get("click");
    door->doorClose = AudioLibrary::Get("click");
    return hinge;
}

}  // namespace

VehicleParts* CarOpenings::Build(GameObject* root, const CarModel& model, MaterialPtr paint,
                                 MaterialPtr glass) {
    const std::pair<const char*, const CarModel::Opening*> hinges[] = {{kLeftDoor, &model.leftDoor},
                                                                       {kRightDoor, &model.rightDoor},
                                                                       {kHood, &model.bonnet},
                                                                       {kTrunk, &model.boot}};
    auto* parts = root->AddComponent<VehicleParts>();
    // These arrays are matched to hinges by index, so all three must keep the same order.
    Ref<GameObject>* models[] = {&parts->leftDoorModel, &parts->rightDoorModel, &parts->hoodModel,
                                 &parts->trunkModel};
    Ref<GameObject>* points[] = {&parts->leftDoor, &parts->rightDoor, &parts->hood, &parts->trunk};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* hinge = BuildHinge(root, hinges[i].first, *hinges[i].second, paint, glass);
        *models[i] = hinge;
        // The garage markers sit over the middle of the panel and move with it.
        *points[i] = hinge->transform().GetChild(0)->gameObject();
    }
    return parts;
}
