#include "scenery/ParkingScenery.h"

#include "missions/ParkingData.h"
#include "scenery/AmbientProps.h"
#include "scenery/BillboardBuilder.h"

using namespace platform;

void ParkingScenery::Dress(GameObject* root, const ParkingData& level) {
    GameObject* scenery = GameObject::Create("Scenery", root);
    AmbientProps::DriftingSky(scenery, 1.2f);
    // The lot is its biggest block: the ground every other block stands on.
    const CourseBlock* lot = nullptr;
    for (const CourseBlock& b : level.blocks)
        if (!lot || b.size.x * b.size.z > lot->size.x * lot->size.z) lot = &b;
    if (!lot) return;
    const Vec3 c = lot->position;
    const float top = c.y + 0.5f * lot->size.y, hx = 0.5f * lot->size.x, hz = 0.5f * lot->size.z;
    BillboardBuilder::Options o;
    o.width = 9;
    o.height = 3.6f;
    o.adverts = {10, 2, 5};
    o.order = ::OperationDirection::RightToLeft;
    // On the far edge and the right-hand edge, the pictures turned to the lot.
    BillboardBuilder::Build(scenery, "Billboard_Far", Vec3(c.x - hx * 0.4f, top, c.z + hz - 1.5f), 0, o);
    o.adverts = {11, 7, 1};
    o.order = ::OperationDirection::AllAtOnce;
    BillboardBuilder::Build(scenery, "Billboard_Side", Vec3(c.x + hx - 1.5f, top, c.z + hz * 0.3f), 90, o);
    AmbientProps::AdvertCube(scenery, Vec3(c.x - hx + 2, top, c.z + hz - 2), 10);
    // Down in the valley round the lot, tall enough to stand over its edge.
    AmbientProps::Crane(scenery, Vec3(c.x - hx - 45, top - 22, c.z + hz + 30), 30, 5);
    for (int i = 0; i < 3; ++i)
        AmbientProps::WindTurbine(
            scenery, Vec3(c.x + hx + 70 + 25 * float(i), top - 30, c.z - hz + 40 * float(i)), 180);
}
