/*
 * Refreshes the speed, gate and boost texts on each Update from the active player vehicle, the
 * current ParkourMission and the speed-lines object. When the vehicle or the mission is absent,
 * its text keeps the last value.
 */
#include "missions/DrivingHud.h"

#include <algorithm>
#include <string>

#include "missions/ParkourMission.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

using namespace platform;

namespace {
void Set(const Ref<Text>& t, const std::string& value) {
    if (t && t->text != value) t->text = value;
}
}  // namespace

void DrivingHud::Update() {
    if (VehicleController* car = VehicleSceneManager::activePlayerVehicle()) {
        const int kmh = car->dashboardSpeed();
        if (!speed_.Same(speedTxt.get(), kmh)) Set(speedTxt, std::to_string(kmh) + " km/h");
    }
    if (ParkourMission* course = ParkourMission::instance) {
        // With 5 gates, a last index of 0 shows gate 2 and a last index of 4 stays at 5 instead of
        // 6. A course without gates shows 0 / 0.
        const int total = static_cast<int>(course->CheckPoints.size());
        // The gate being driven for, counted from 1; once all are through it stays on the last.
        const int next = std::max(std::min(total, course->lastCheckpointReachedIndex + 2), total > 0 ? 1 : 0);
        if (!gate_.Same(gateTxt.get(), next, total))
            Set(gateTxt, "Gate " + std::to_string(next) + " / " + std::to_string(total));
    }
    const bool boosting = speedLines && speedLines->activeInHierarchy();
    if (!boost_.Same(boostTxt.get(), boosting)) Set(boostTxt, boosting ? "BOOST" : "BOOST READY");
    if (boostTxt) boostTxt->color = boosting ? Color(1.0f, 0.62f, 0.1f, 1) : Color(0.75f, 0.8f, 0.9f, 1);
}
