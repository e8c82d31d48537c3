/*
 * Switches a car's flame object on and off to match the car's state. Start finds the controller
 * among the object's parents and picks up the shared exhaust. Update then asks FlameWanted each
 * frame and touches the flame only on a change; without a controller it is kept off.
 */
#include "scenery/FC_Exhaust.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

using namespace platform;

bool FC_Exhaust::FlameWanted(const VehicleController& car, const VehicleExhaust* exhaust) {
    if (!car.engineRunning()) return false;
    const VehicleInput& in = car.appliedInput();
    const float rpm = car.engineRPM();
    // Both ends of the rev range count, and the throttle must be nearly released: 5200 rpm at 0.1
    // pops, at 0.5 it does not.
    const bool popping = car.useExhaustFlame && rpm >= 5000 && rpm <= 5500 && in.throttle <= 0.25f;
    return popping || in.boost >= 0.75f || (exhaust && exhaust->previewFlame);
}

void FC_Exhaust::Start() {
    carController = gameObject()->GetComponentInParent<VehicleController>();
    exhaust = VehicleExhaust::instance;
    if (!carController) {
        Log::Error("FC_Exhaust: no vehicle controller above " + gameObject()->name + "; the flame stays off");
        missingCar_ = true;
    }
    // Without the exhaust component there is no garage preview; the engine and the boost still light it.
    if (!exhaust) Log::Error("FC_Exhaust: no vehicle exhaust in the scene; the flame preview is skipped");
}

void FC_Exhaust::Update() {
    GameObject* flame = FlameParent.get();
    if (!flame) return;
    VehicleController* car = carController.get();
    const bool on = car && FlameWanted(*car, exhaust.get());
    if (flame->activeSelf() != on) flame->SetActive(on);
}
