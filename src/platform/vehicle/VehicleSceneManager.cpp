/*
 * Keeps two scene-wide references in function-local statics, each built on the first call that
 * needs it. The getters hand out plain pointers, null when nothing is set. The two picks can be
 * set separately, so they may refer to different cars.
 */
#include "platform/vehicle/VehicleSceneManager.h"

#include "platform/vehicle/VehicleController.h"

namespace platform {
namespace {
Ref<GameObject>& Current() {
    static Ref<GameObject> current;
    return current;
}
Ref<VehicleController>& Player() {
    static Ref<VehicleController> player;
    return player;
}
}  // namespace

GameObject* VehicleSceneManager::currentVehicle() {
    return Current().get();
}
void VehicleSceneManager::SetCurrentVehicle(GameObject* car) {
    Current() = car;
}
VehicleController* VehicleSceneManager::activePlayerVehicle() {
    return Player().get();
}
void VehicleSceneManager::SetActivePlayerVehicle(VehicleController* controller) {
    Player() = controller;
}
// A null controller clears both picks.
void VehicleSceneManager::RegisterPlayerVehicle(VehicleController* controller) {
    SetActivePlayerVehicle(controller);
    SetCurrentVehicle(controller ? controller->gameObject() : nullptr);
}

}  // namespace platform
