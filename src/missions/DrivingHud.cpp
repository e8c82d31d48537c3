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
    if (VehicleController* car = VehicleSceneManager::activePlayerVehicle())
        Set(speedTxt, std::to_string(car->dashboardSpeed()) + " km/h");
    if (ParkourMission* course = ParkourMission::instance) {
        const int total = static_cast<int>(course->CheckPoints.size());
        // The gate being driven for, counted from 1; once all are through it stays on the last.
        const int next = std::min(total, course->lastCheckpointReachedIndex + 2);
        Set(gateTxt,
            "Gate " + std::to_string(std::max(next, total > 0 ? 1 : 0)) + " / " + std::to_string(total));
    }
    const bool boosting = speedLines && speedLines->activeInHierarchy();
    Set(boostTxt, boosting ? "BOOST" : "BOOST READY");
    if (boostTxt) boostTxt->color = boosting ? Color(1.0f, 0.62f, 0.1f, 1) : Color(0.75f, 0.8f, 0.9f, 1);
}
