#include "garage/CarOpenings.h"

#include "garage/Door.h"
#include "garage/VehicleParts.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"

using namespace platform;

namespace {

struct Hinge {
    const char* name;
    Vec3 pivot;        // the hinge line, in the car's space
    Vec3 panelOffset;  // the panel's centre from the pivot
    Vec3 panelSize;
    Vec3 openAngles;  // local Euler angles when open; closed is zero
};

GameObject* BuildHinge(GameObject* root, const Hinge& h, const MaterialPtr& paint) {
    GameObject* hinge = GameObject::Create(h.name, root);
    hinge->transform().SetLocalPosition(h.pivot);
    GameObject* panel = GameObject::Create(std::string(h.name) + "Panel", hinge);
    panel->transform().SetLocalPosition(h.panelOffset);
    auto* r = panel->AddComponent<MeshRenderer>();
    r->mesh = meshes::Box(h.panelSize);
    r->SetMaterial(paint);

    auto* door = hinge->AddComponent<Door>();
    door->door = hinge;
    door->RotateOnAngleX = h.openAngles.x != 0;
    door->RotateOnAngleY = h.openAngles.y != 0;
    door->RotateOnAngleZ = false;
    door->rotationAngleX = h.openAngles.x;
    door->rotationAngleY = h.openAngles.y;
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

VehicleParts* CarOpenings::Build(GameObject* root, const meshes::CarBodyShape& b, MaterialPtr paint) {
    const float side = b.width * 0.5f + 0.02f;
    const float sill = b.groundClearance + 0.06f;
    const float doorHeight = std::max(b.bodyHeight - sill - 0.02f, 0.1f);
    const float doorLength = b.cabinLength * 0.5f;
    const float doorFront = b.cabinOffsetZ + b.cabinLength * 0.3f;
    const float windscreen = b.cabinOffsetZ + b.cabinLength * 0.5f;
    const float rearScreen = b.cabinOffsetZ - b.cabinLength * 0.5f;
    const float deck = b.bodyHeight + 0.015f;
    const float panelWidth = b.width * (1 - std::clamp(b.noseTaper, 0.0f, 0.45f) * 0.5f) * 0.82f;
    const float bonnetLength = std::max(b.length * 0.5f - 0.2f - windscreen, 0.2f);
    const float bootLength = std::max(rearScreen - (-b.length * 0.5f + 0.2f), 0.2f);
    // Doors hinge on their front edge and swing their rear outwards; the bonnet hinges at the
    // windscreen and the boot at the rear screen, both lifting their far edge.
    const Hinge hinges[] = {
        {kLeftDoor,
         {-side, sill + doorHeight * 0.5f, doorFront},
         {0, 0, -doorLength * 0.5f},
         {0.04f, doorHeight, doorLength},
         {0, 60, 0}},
        {kRightDoor,
         {side, sill + doorHeight * 0.5f, doorFront},
         {0, 0, -doorLength * 0.5f},
         {0.04f, doorHeight, doorLength},
         {0, -60, 0}},
        {kHood,
         {0, deck, windscreen},
         {0, 0, bonnetLength * 0.5f},
         {panelWidth, 0.03f, bonnetLength},
         {-40, 0, 0}},
        {kTrunk,
         {0, deck, rearScreen},
         {0, 0, -bootLength * 0.5f},
         {panelWidth, 0.03f, bootLength},
         {45, 0, 0}},
    };
    auto* parts = root->AddComponent<VehicleParts>();
    Ref<GameObject>* models[] = {&parts->leftDoorModel, &parts->rightDoorModel, &parts->hoodModel,
                                 &parts->trunkModel};
    Ref<GameObject>* points[] = {&parts->leftDoor, &parts->rightDoor, &parts->hood, &parts->trunk};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* hinge = BuildHinge(root, hinges[i], paint);
        *models[i] = hinge;
        // The garage markers sit over the middle of the panel and move with it.
        *points[i] = hinge->transform().GetChild(0)->gameObject();
    }
    return parts;
}
