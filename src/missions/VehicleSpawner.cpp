/*
 * Chooses the player's car, creates it and hands it to the running level. SpawnAtCourseStart
 * removes the old car, takes the pose from the course and calls SpawnPlayerCar, which resolves the
 * stored id against the garage catalogue and prepares the new car. The result must be in the
 * manager's currentPlayer before UpdateVehicle_Physics runs, since that finds the controller
 * through this field. When no car can be made, the manager goes to the main menu.
 */
#include "missions/VehicleSpawner.h"

#include "garage/CurrentCar.h"
#include "garage/Data_Info_Handler.h"
#include "garage/VehicleDataManager.h"
#include "missions/ParkourMission.h"
#include "missions/PlayerVehicleSttings.h"
#include "missions/SlopeCamera.h"
#include "missions/StuntsMissionManager.h"
#include "missions/Vehicle_Elements.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/PlayerDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/ProfileKeys.h"
#include "props/CarEffects.h"

using namespace platform;

// With four slots of which only 2 and 3 are filled, id 3 is kept and 7 gives 2. An id of -1 first
// becomes 0, finds that slot empty and also ends at 2.
int VehicleSpawner::ResolveVehicleId(const std::vector<Template>& cars, int id) {
    if (id == -1) {
        Log::Warning("\"PlayerVehicleID\" is missing or cleared; using vehicle 0.");
        id = 0;
    }
    const int count = static_cast<int>(cars.size());
    if (id >= 0 && id < count && cars[id]) return id;
    Log::Error(Str("Vehicle id ", id, " is invalid: valid ids are 0 to ", count - 1,
                   ", and the slot may be empty."));
    for (int i = 0; i < count; ++i)
        if (cars[i]) {
            Log::Warning(Str("Falling back to first available valid car: ID ", i));
            return i;
        }
    Log::Error("No valid car exists in the catalogue; returning to the main menu.");
    return -1;
}

void VehicleSpawner::PreparePlayerCar(GameObject* car) {
    car->tag = "Player";
    // Fail zones test the tag of the collider that entered, so tagging the car's root alone would
    // not be enough.
    for (auto* col : car->GetComponentsInChildren<Collider>(true)) col->gameObject()->tag = "Player";
    // Each component is added only where the car lacks it, so preparing a car twice makes no
    // second copy.
    if (!car->GetComponent<PlayerVehicleSttings>()) car->AddComponent<PlayerVehicleSttings>();
    if (!car->GetComponent<Vehicle_Elements>()) car->AddComponent<Vehicle_Elements>();
    if (!car->GetComponent<PlayerDriver>()) car->AddComponent<PlayerDriver>();
    if (!car->GetComponent<SlopeCamera>()) car->AddComponent<SlopeCamera>();
    if (!car->GetComponent<CarEffects>()) car->AddComponent<CarEffects>();
    if (auto* controller = car->GetComponent<VehicleController>()) {
        // The car waits with its engine off until the engine-start button.
        controller->KillEngine();
        VehicleSceneManager::RegisterPlayerVehicle(controller);
    }
}

GameObject* VehicleSpawner::SpawnPlayerCar(const Vec3& position, const Quat& rotation) {
    Data_Info_Handler* info = Data_Info_Handler::instance;
    if (!info || !info->garageData) {
        Log::Error(
            "Data_Info_Handler instance, garageData, or Cars array not found/ready. Cannot instantiate "
            "player.");
        return nullptr;
    }
    const auto& cars = info->garageData->Cars;
    if (cars.empty()) {
        Log::Error("GarageData.Cars array is empty! Cannot instantiate player.");
        return nullptr;
    }
    int id = ResolveVehicleId(cars, CurrentCar::Driven(-1));
    if (id < 0) return nullptr;
    GameObject* car = GameObject::Instantiate(cars[id], position, rotation);
    PreparePlayerCar(car);
    return car;
}

void VehicleSpawner::SpawnAtCourseStart(ParkourMission& course) {
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    if (!mm) {
        Log::Error("StuntsMissionManager instance not found. Cannot instantiate player.");
        return;
    }
    if (mm->currentPlayer) {
        GameObject::Destroy(mm->currentPlayer.get());
        // Cleared at once, so a failed spawn below does not leave the field on the destroyed car.
        mm->currentPlayer.reset();
    }
    Transform* start = course.MissionStartPosition ? &course.MissionStartPosition->transform() : nullptr;
    if (!start) {
        Log::Error("Course " + course.gameObject()->name +
                   " has no start point; the car starts at the course origin.");
        start = &course.transform();
    }
    GameObject* car = SpawnPlayerCar(start->position(), start->rotation());
    if (!car) {
        mm->Home();
        return;
    }
    mm->currentPlayer = car;
    mm->UpdateVehicle_Physics();
    course.ResetCheckpointsVisuals();
}

// Accepts null. A car without a VehicleDataManager also gives a null record, and
// ApplyDrivingSettings then keeps the controller's own top speed.
VehicleDataPtr VehicleSpawner::RecordOf(GameObject* car) {
    auto* manager = car ? car->GetComponent<VehicleDataManager>() : nullptr;
    return manager ? manager->data : nullptr;
}
