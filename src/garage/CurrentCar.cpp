/*
 * Keeps no state of its own: every getter reads PlayerPrefs or a singleton afresh, so a change
 * made elsewhere shows at the next call. Record and the two visuals getters test their singleton
 * for null first, while Manager hands the pointer on as it is.
 */
#include "garage/CurrentCar.h"

#include "garage/VehicleDataManager.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using platform::PlayerPrefs;

int CurrentCar::Shown(int whenAbsent) {
    return PlayerPrefs::GetInt(ProfileKeys::CurrentVehicleID, whenAbsent);
}

int CurrentCar::Driven(int whenAbsent) {
    return PlayerPrefs::GetInt(ProfileKeys::PlayerVehicleID, whenAbsent);
}

void CurrentCar::SetShown(int index) {
    PlayerPrefs::SetInt(ProfileKeys::CurrentVehicleID, index);
}

void CurrentCar::SetDriven(int index) {
    PlayerPrefs::SetInt(ProfileKeys::PlayerVehicleID, index);
}

VehicleDataManager* CurrentCar::Manager() {
    return VehicleDataManager::instance;
}

VehicleDataPtr CurrentCar::Record() {
    return VehicleDataManager::instance ? VehicleDataManager::instance->data : nullptr;
}

Vehicle* CurrentCar::ShownVisuals() {
    // Before any choice is stored Shown() gives 0, so entry 0 is looked up.
    return Vehicles_Data_Container::instance ? Vehicles_Data_Container::instance->Entry(Shown()) : nullptr;
}

Vehicle* CurrentCar::DrivenVisuals() {
    return Vehicles_Data_Container::instance ? Vehicles_Data_Container::instance->Entry(Driven()) : nullptr;
}
