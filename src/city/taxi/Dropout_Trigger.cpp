/*
 * Finishes a taxi job when the player's car reaches the drop-off, and keeps the distance read-out
 * on while the drop-off is enabled. Arrival holds the car, swaps the controls for the completion
 * panel, records the mission, pays the fare and starts the delayed music.
 * Gameplay_Handler::TaxiMissionCompleteContinue later releases all of this.
 */
#include "city/taxi/Dropout_Trigger.h"

#include "city/Gameplay_Handler.h"
#include "city/taxi/TaxiMissions_Parent.h"
#include "platform/PlayerPrefs.h"
#include "platform/physics/Rigidbody.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"

using namespace platform;

void Dropout_Trigger::OnEnable() {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h) return;
    if (h->TaxiCheckPointDestination) h->TaxiCheckPointDestination->SetEnabled(true);
    if (h->TaxiDestination_BG) h->TaxiDestination_BG->SetActive(true);
}

void Dropout_Trigger::OnDisable() {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h) return;
    if (h->TaxiDestination_BG) h->TaxiDestination_BG->SetActive(false);
    if (h->TaxiCheckPointDestination) h->TaxiCheckPointDestination->SetEnabled(false);
}

void Dropout_Trigger::OnTriggerEnter(Collider& other) {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    // The car has several colliders; arrived_ lets the first one in pay the fare and turns the
    // others away.
    if (!h || arrived_ || !other.CompareTag("Player")) return;
    arrived_ = true;
    if (h->PlayerCamera) h->PlayerCamera->SetMode(VehicleCamera::Mode::Cinematic);
    if (h->FinishPoint) h->FinishPoint->Play();
    // A kinematic body ignores forces, so the car stays put until the completion panel is
    // dismissed.
    if (h->currentPlayer)
        if (auto* body = h->currentPlayer->GetComponent<Rigidbody>()) body->SetKinematic(true);
    if (h->MobileControls) h->MobileControls->SetActive(false);
    if (h->TaxiMissionCompletePanel) h->TaxiMissionCompletePanel->SetActive(true);
    if (h->VictoryEffects) h->VictoryEffects->SetActive(true);
    if (h->GameplayMusic) h->GameplayMusic->Stop();
    // The record is skipped when no mission name is set, but the fare is still paid.
    if (TaxiMissions_Parent* all = TaxiMissions_Parent::instance)
        if (!all->CurrentActiveMissionName.empty()) PlayerPrefs::SetInt(all->CurrentActiveMissionName, 1);
    Balance::Add(ProfileKeys::TotalCash, kFare);
    StartRoutine(PlayMissionComplete());
}

Routine Dropout_Trigger::PlayMissionComplete() {
    co_await WaitSeconds{kMusicDelay};
    // Looked up afresh, as the controller may have gone during the wait.
    if (Gameplay_Handler* h = Gameplay_Handler::instance)
        if (h->MissionComplete) h->MissionComplete->Play();
}
