/*
 * Shows the taxi offer panel while the player is inside a marker and stores that marker's index,
 * which TaxiMissions_Parent::ShowTaxiMission later uses to pick the job.
 */
#include "city/taxi/MissionTrigger.h"

#include "city/Gameplay_Handler.h"

using namespace platform;

void MissionTrigger::OnTriggerEnter(Collider& other) {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h || !TaxiMission || !other.CompareTag("Player")) return;
    if (h->TaxiMissionStartPanel) h->TaxiMissionStartPanel->SetActive(true);
    h->MissionTriggerIndex = TaxiMissionIndex;
    h->CurrentMissionTrigger = gameObject();
}

void MissionTrigger::OnTriggerExit(Collider& other) {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h || !TaxiMission || !other.CompareTag("Player")) return;
    // Only the panel is undone here; the stored index and marker stay set after the car leaves.
    if (h->TaxiMissionStartPanel) h->TaxiMissionStartPanel->SetActive(false);
}
