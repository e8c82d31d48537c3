/*
 * Pauses the running game when focus is lost, through the city's handler if there is one and
 * otherwise through the stunts manager, provided the car's engine is running.
 */
#include "missions/PauseOnFocusLoss.h"

#include "city/Gameplay_Handler.h"
#include "missions/StuntsMissionManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace {
bool EngineRunning(const Ref<GameObject>& player) {
    auto* car = player ? player->GetComponent<VehicleController>() : nullptr;
    return car && car->engineRunning();
}
}  // namespace

void PauseOnFocusLoss::OnApplicationFocus(bool focused) {
    // A time scale of zero means the game is already stopped, so a second pause is not stacked on
    // top.
    if (focused || Time::timeScale() == 0) return;
    if (Gameplay_Handler* city = Gameplay_Handler::instance) {
        if (EngineRunning(city->currentPlayer)) city->Pause_Btn();
        return;
    }
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    // A failed or completed level already shows its own outcome, which the pause screen must not
    // cover.
    if (!mm || !mm->currentPlayer || mm->isMissionFailed) return;
    if (mm->MissionCompleteScreen && mm->MissionCompleteScreen->activeSelf()) return;
    if (EngineRunning(mm->currentPlayer)) mm->Pause();
}
