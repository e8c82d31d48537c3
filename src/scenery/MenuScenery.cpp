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
    o.width = 12;
    o.height = 4.8f;
    o.legHeight = 1.5f;
    o.adverts = {6, 9, 4};
    o.order = ::OperationDirection::InsideOut;
    o.waitBeforeTurn = 3;
    // Behind the car on show, its pictures to the menu's camera.
    BillboardBuilder::Build(root, "Billboard_Menu", Vec3(0, 0, 17), 0, o);
    AmbientProps::TurningSign(root, Vec3(-9, 0, 12));
    AmbientProps::Crane(root, Vec3(-32, -8, 48), 30, 5);
    AmbientProps::WindTurbine(root, Vec3(30, -14, 60), 200);
    AmbientProps::WindTurbine(root, Vec3(52, -14, 82), 200);
    return root;
}

GameObject* MenuScenery::Place() {
    if (!Resources::Has(kEnvironmentPath)) Resources::Register(kEnvironmentPath, BuildBackdrop);
    GameObject* loader = GameObject::Create("EnvironmentLoader");
    loader->AddComponent<EnvironmentLoader>()->environmentPath = kEnvironmentPath;
    return loader;
}
