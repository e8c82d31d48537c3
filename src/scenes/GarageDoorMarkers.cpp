#include "garage/Canvas3D_Trigger.h"
#include "garage/CanvasGarage_3D.h"
#include "garage/DoorsHandler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/VehicleParts.h"
#include "garage/VehicleSelection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GarageScreensParts.h"

using namespace platform;

namespace scenes::garage_screens {

namespace {

// A volume beside the car: the garage camera inside it is looking at that side.
void SideVolume(const std::string& name, const Vec3& centre, const Vec3& size, GameObject* marker,
                VehicleSelection* selection, int part) {
    GameObject* volume = GameObject::Create(name);
    volume->transform().SetPosition(centre);
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    auto* trigger = volume->AddComponent<Canvas3D_Trigger>();
    trigger->button = marker;
    trigger->vehicleSelection = selection;
    trigger->leftdoor = part == 0;
    trigger->rightdoor = part == 1;
    trigger->hood = part == 2;
    trigger->trunk = part == 3;
}

}  // namespace

// Round markers over the doors, bonnet and boot in the inspect view: each follows its part on screen,
// shows while the camera looks at that side of the car and opens the part when pressed.
void BuildDoorMarkers(Build& b, GameObject* inspect, Ref<DoorsHandler> doors) {
    GameObject* cam = b.garage->panels.GarageCam.get();
    if (!cam) return;
    // The camera is the body the volumes notice.
    if (!cam->GetComponent<Rigidbody>()) {
        cam->AddComponent<Rigidbody>()->SetKinematic(true);
        cam->AddComponent<SphereCollider>()->radius = 0.3f;
    }
    const struct {
        const char* name;
        void (DoorsHandler::*op)();
        Vec3 volumeCentre, volumeSize;
    } markers[] = {
        {"LeftDoorMarker", &DoorsHandler::LeftDoorBtn, {-7.5f, 3, 0}, {9, 10, 12}},
        {"RightDoorMarker", &DoorsHandler::RightDoorBtn, {7.5f, 3, 0}, {9, 10, 12}},
        {"HoodMarker", &DoorsHandler::HoodBtn, {0, 3, 7.5f}, {12, 10, 9}},
        {"TrunkMarker", &DoorsHandler::TrunkBtn, {0, 3, -7.5f}, {12, 10, 9}},
    };
    CanvasGarage_3D* placed[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto& e = markers[i];
        auto op = e.op;
        Button* button = Bind(
            ui::Button(inspect, e.name, "+", ui::Rect::Anchored(0, 0, 0, 0, 54, 54), ui::colors::Accent, 34),
            [doors, op] {
                if (doors) (doors.get()->*op)();
            });
        auto* follow = button->gameObject()->AddComponent<CanvasGarage_3D>();
        follow->camera = cam->GetComponent<Camera>();
        button->gameObject()->SetActive(false);
        placed[i] = follow;
        SideVolume(std::string(e.name) + "_Volume", e.volumeCentre, e.volumeSize, button->gameObject(),
                   b.selection, i);
    }
    for (const Ref<GameObject>& car : b.selection->Vehicles)
        if (auto* parts = car ? car->GetComponent<VehicleParts>() : nullptr) {
            parts->leftDoorButton = placed[0];
            parts->rightDoorButton = placed[1];
            parts->hoodButton = placed[2];
            parts->trunkButton = placed[3];
        }
}

}  // namespace scenes::garage_screens
