/*
 * Decides from the physics callbacks whether the player's car stands wholly in the bay, and starts
 * or stops the manager's gauge when that changes. Enter and stay callbacks record the touching
 * collider and test the whole car again, while an exit ends parking only once no collider is left.
 * The parked_ flag keeps repeated callbacks from restarting a gauge that is already running.
 */
#include "missions/ParkingOuterTrigger.h"

#include <cmath>

#include "missions/ParkingMission_Handler.h"
#include "missions/Parking_Missions_Manager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

using namespace platform;

bool ParkingOuterTrigger::Contains(const Vec3& world) const {
    auto* box = gameObject()->GetComponent<BoxCollider>();
    if (!box) return false;
    // Testing in the bay's own space lets the bay be turned freely. With a box size of 3 along x
    // the half is 1.5, so a point 1.5 off centre still counts as inside and one at 1.6 does not.
    Vec3 p = transform().InverseTransformPoint(world) - box->center;
    Vec3 half = box->size * 0.5f;
    return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y && std::fabs(p.z) <= half.z;
}

bool ParkingOuterTrigger::WhollyInside(Collider& other) const {
    GameObject* car =
        other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    auto* controller = car->GetComponent<VehicleController>();
    std::vector<VehicleWheel*> wheels = controller ? controller->AllWheels() : std::vector<VehicleWheel*>{};
    // An empty list would pass straight through the loop below and count as parked.
    if (wheels.empty()) {
        // Something tagged "Player" without wheels: its box must be inside.
        Bounds b = other.bounds();
        return Contains(b.min()) && Contains(b.max());
    }
    for (VehicleWheel* w : wheels)
        if (!w || !Contains(w->transform().position())) return false;
    return true;
}

void ParkingOuterTrigger::Check(Collider& other) {
    const bool inside = WhollyInside(other);
    if (inside && !parked_) Entering();
    if (!inside && parked_) Leaving();
}

void ParkingOuterTrigger::Touch(Collider& other, bool on) {
    // Dropping dead references and this collider's earlier entry first keeps one entry per
    // collider, so the repeated stay calls cannot grow the list.
    std::erase_if(touching_, [&](const Ref<Collider>& c) { return !c || c.get() == &other; });
    if (on) touching_.emplace_back(&other);
}

void ParkingOuterTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    Touch(other, true);
    Check(other);
}

void ParkingOuterTrigger::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("Player")) return;
    Touch(other, true);
    Check(other);
}

void ParkingOuterTrigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    Touch(other, false);
    if (touching_.empty() && parked_) Leaving();
}

void ParkingOuterTrigger::Entering() {
    Parking_Missions_Manager* mm = Parking_Missions_Manager::instance;
    if (!mm || mm->levelCompleted()) return;
    parked_ = true;
    mm->parkingTrigger = gameObject()->GetComponent<BoxCollider>();
    if (ParkingMission_Handler* level = ParkingMission_Handler::instance)
        if (level->Arrow_3D) level->Arrow_3D->SetActive(false);
    if (mm->ParkingTune) mm->ParkingTune->Play();
    mm->ShowGauge(true);
    mm->StartFilling = true;
}

void ParkingOuterTrigger::Leaving() {
    // Cleared ahead of the guard so the flag follows the car even after completion, when the arrow
    // and gauge are left as they are.
    parked_ = false;
    Parking_Missions_Manager* mm = Parking_Missions_Manager::instance;
    if (!mm || mm->levelCompleted()) return;
    if (ParkingMission_Handler* level = ParkingMission_Handler::instance)
        if (level->Arrow_3D) {
            level->Arrow_3D->SetActive(true);
            mm->PlayAnimations(level->Arrow_3D.get());
        }
    mm->ShowGauge(false);
    mm->StartFilling = false;
    if (mm->ParkingTune) mm->ParkingTune->Stop();
}
