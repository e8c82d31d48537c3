/*
 * Feeds a controller from a script or a list, and records what a controller applies, through
 * callbacks set on enable and cleared on disable. The recorder's list has the type ScriptedDriver
 * replays.
 */
#include "platform/vehicle/ScriptedDriver.h"

#include "platform/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

VehicleInput ScriptedDriver::Next() {
    VehicleInput in;
    if (script) {
        in = script(step_);
    } else if (step_ < static_cast<int>(records.size())) {
        in = records[static_cast<size_t>(step_)];
    } else if (!records.empty() && !stopAtEnd) {
        in = records.back();
    } else {
        in.brake = 1;
    }
    // Nothing resets step_, so a driver that is disabled and enabled again carries on from where
    // it stopped.
    ++step_;
    return in;
}

void ScriptedDriver::OnEnable() {
    auto* car = gameObject()->GetComponent<VehicleController>();
    if (!car) return;
    // The callback keeps a Ref and checks it on each call, so a null one yields a default input
    // instead of a call through a dead pointer.
    Ref<ScriptedDriver> self(this);
    car->inputSource = [self]() {
        ScriptedDriver* d = self.get();
        return d ? d->Next() : VehicleInput{};
    };
}

void ScriptedDriver::OnDisable() {
    if (auto* car = gameObject()->GetComponent<VehicleController>()) car->inputSource = nullptr;
}

void InputRecorder::OnEnable() {
    auto* car = gameObject()->GetComponent<VehicleController>();
    if (!car) return;
    Ref<InputRecorder> self(this);
    car->inputApplied = [self](const VehicleInput& in) {
        if (InputRecorder* r = self.get()) r->records.push_back(in);
    };
}

void InputRecorder::OnDisable() {
    if (auto* car = gameObject()->GetComponent<VehicleController>()) car->inputApplied = nullptr;
}

}  // namespace platform
