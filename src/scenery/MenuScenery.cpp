#include "scenery/MenuScenery.h"

#include "platform/Resources.h"
#include "scenery/AmbientProps.h"
#include "scenery/BillboardBuilder.h"
#include "scenery/EnvironmentLoader.h"

using namespace platform;

const char* const MenuScenery::kEnvironmentPath = "Environments/MenuBackdrop";

GameObject* MenuScenery::BuildBackdrop() {
    GameObject* root = GameObject::Create("MenuBackdrop");
    BillboardBuilder::Options o;
    o.width = 10;
    o.height = 4.2f;
    o.legHeight = 0.2f;  // low: the menu's camera looks down at the car
    o.waitBeforeTurn = 3;
    // Round the showroom floor on either side, the pictures to the car: the camera's loop round it
    // has one of them behind the car from most of its way.
    o.adverts = {6, 9, 4};
    o.order = ::OperationDirection::InsideOut;
    BillboardBuilder::Build(root, "Billboard_Menu", Vec3(0, 0, 15), 0, o);
    o.adverts = {8, 1, 11};
    o.order = ::OperationDirection::LeftToRight;
    BillboardBuilder::Build(root, "Billboard_MenuBack", Vec3(0, 0, -15), 180, o);
    AmbientProps::TurningSign(root, Vec3(-12, 0, 9));
    AmbientProps::Crane(root, Vec3(-34, -8, 14), 30, 5);
    AmbientProps::WindTurbine(root, Vec3(32, -14, 18), 180);
    AmbientProps::WindTurbine(root, Vec3(38, -14, -16), 180);
    return root;
}

GameObject* MenuScenery::Place() {
    if (!Resources::Has(kEnvironmentPath)) Resources::Register(kEnvironmentPath, BuildBackdrop);
    GameObject* loader = GameObject::Create("EnvironmentLoader");
    loader->AddComponent<EnvironmentLoader>()->environmentPath = kEnvironmentPath;
    return loader;
}
