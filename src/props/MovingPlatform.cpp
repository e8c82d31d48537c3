/*
 * Parents a tagged vehicle to this transform on trigger entry and leaves it without a parent on
 * exit. A collider without the tag, or with no vehicle above it, changes nothing.
 */
#include "props/MovingPlatform.h"

#include "platform/GameObject.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace {
GameObject* CarOf(Collider& other) {
    if (!other.CompareTag("Player")) return nullptr;
    auto* controller = other.gameObject()->GetComponentInParent<VehicleController>();
    return controller ? controller->gameObject() : nullptr;
}
}  // namespace

void MovingPlatform::OnTriggerEnter(Collider& other) {
    if (GameObject* car = CarOf(other)) car->transform().SetParent(&transform(), true);
}

void MovingPlatform::OnTriggerExit(Collider& other) {
    if (GameObject* car = CarOf(other)) car->transform().SetParent(nullptr, true);
}
