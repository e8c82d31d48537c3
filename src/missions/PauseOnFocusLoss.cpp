#include "missions/PauseOnFocusLoss.h"

#include "missions/StuntsMissionManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

void PauseOnFocusLoss::OnApplicationFocus(bool focused) {
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    if (focused || !mm || !mm->currentPlayer || mm->isMissionFailed || Time::timeScale() == 0) return;
    if (mm->MissionCompleteScreen && mm->MissionCompleteScreen->activeSelf()) return;
    auto* car = mm->currentPlayer->GetComponent<VehicleController>();
    if (car && car->engineRunning()) mm->Pause();
}
