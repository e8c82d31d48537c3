/*
 * Hands a struck pedestrian to the city controller through fields that must be filled before
 * PlayDeath is called.
 */
#include "city/RagdollConverter.h"

#include "city/DashboardReading.h"
#include "city/Gameplay_Handler.h"

using namespace platform;

void RagdollConverter::OnTriggerEnter(Collider& other) {
    if (knockedDown_ || !other.CompareTag("Player")) return;
    speed = DashboardReading::PlayerSpeed();
    Gameplay_Handler* city = Gameplay_Handler::instance;
    if (speed < kKnockDownKmh || !city) return;
    // Set only once a hit counts, so a slow touch leaves the pedestrian open to a faster one.
    knockedDown_ = true;
    city->ragDollTemplate = Ragdoll;
    city->Pedestrian = Pedestrian;
    city->Pedestriancol = gameObject()->GetComponent<Collider>();
    city->PlayDeath();
}
