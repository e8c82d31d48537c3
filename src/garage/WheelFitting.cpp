/*
 * Swaps the visible wheels of a car for copies of a catalogue model. Fit removes the previous
 * copies, hides the wheel's own visual, hangs a new copy under it and records that copy in
 * manager.wheels. It finishes with ShowWidth, which walks the same list, so the list has to be
 * filled first.
 */
#include "garage/WheelFitting.h"

#include <algorithm>

#include "garage/TireWidth.h"
#include "garage/VehicleDataManager.h"
#include "platform/Graphics.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace wheel_fitting {

namespace {
const Vec3* Scale(const VehicleDataManager& m, int level) {
    switch (level) {
        case 0:
            return &m.ScaleLevel_0;
        case 1:
            return &m.ScaleLevel_1;
        case 2:
            return &m.ScaleLevel_2;
        case 3:
            return &m.ScaleLevel_3;
        default:
            return nullptr;
    }
}
}  // namespace

void ShowWidth(VehicleDataManager& manager, int widthLevel) {
    const Vec3* scale = Scale(manager, widthLevel);
    for (auto& copy : manager.wheels) {
        if (!copy) continue;
        TireWidth* tw = copy->GetComponentInChildren<TireWidth>(true);
        if (!tw) continue;
        tw->ShowTireWidth();
        if (scale && tw->Rim) tw->Rim->transform().SetLocalScale(*scale);
    }
}

void Fit(VehicleController& car, const WheelModel& model, VehicleDataManager& manager, int widthLevel) {
    // Earlier copies go, so previewing rims over and over does not pile up objects.
    for (auto& old : manager.wheels)
        if (old) GameObject::Destroy(old.get());
    manager.wheels.clear();
    for (VehicleWheel* w : car.AllWheels()) {
        GameObject* visual = w ? w->wheelModel.get() : nullptr;
        if (!visual) continue;
        // Only the renderer is switched off, since the copy becomes a child of this object and
        // would vanish if the object were deactivated. The existing children are hidden before the
        // copy joins them.
        if (auto* own = visual->GetComponent<MeshRenderer>()) own->SetEnabled(false);
        for (Transform* child : visual->transform().children()) child->gameObject()->SetActive(false);
        const Transform& t = visual->transform();
        GameObject* copy = GameObject::Instantiate(model.build(), t.position(), t.rotation(), visual);
        if (!copy) continue;
        manager.wheels.emplace_back(copy);
        // A visual with a negative x scale already mirrors its children, so flipping the copy as
        // well would undo that.
        if (t.localScale().x > 0 && t.localPosition().x > 0) {
            Vec3 s = copy->transform().localScale();
            copy->transform().SetLocalScale(Vec3(-s.x, s.y, s.z));  // right-hand wheels are mirrored
        }
    }
    const Vec3 e = model.bounds().extents();
    // The largest half-size is the radius: bounds of 0.25 x 0.7 x 0.7 give 0.35.
    const float radius = std::max({e.x, e.y, e.z});
    for (auto* named : {&car.frontLeftWheel, &car.frontRightWheel, &car.rearLeftWheel, &car.rearRightWheel})
        if (VehicleWheel* w = named->get()) w->radius = radius;
    ShowWidth(manager, widthLevel);
}

}  // namespace wheel_fitting
