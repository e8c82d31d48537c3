/*
 * Adds empty, switched-off group objects for the lamps to a car root and hands them to its
 * Vehicle_Elements, then places the jump anchor and gives it to PlayerVehicleSttings.
 */
#include "garage/CarLampGroups.h"

#include "missions/PlayerVehicleSttings.h"
#include "missions/Vehicle_Elements.h"

using namespace platform;

namespace {
GameObject* Group(GameObject* root, const char* name) {
    GameObject* g = GameObject::Create(name, root);
    g->SetActive(false);
    return g;
}
}  // namespace

void CarLampGroups::Build(GameObject* root, const meshes::CarBodyShape& b) {
    auto* lamps = root->AddComponent<Vehicle_Elements>();
    lamps->FrontLights = Group(root, "FrontLights");
    lamps->Front_Flares = Group(root, "Front_Flares");
    lamps->Rare_Flares = Group(root, "Rare_Flares");
    lamps->InnerLight = Group(root, "InnerLight");

    // The boost lifts the nose: the anchor sits ahead of the centre of mass.
    GameObject* anchor = GameObject::Create("JumpAnchor", root);
    // The offset grows with the car: a length of 4 puts the anchor 1.2 ahead of the root's origin.
    anchor->transform().SetLocalPosition({0, b.groundClearance, b.length * 0.3f});
    root->AddComponent<PlayerVehicleSttings>()->jumpAnchor = anchor;
}
