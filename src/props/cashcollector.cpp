/*
 * Pays for a tagged contact, hides the cash object and schedules its return, after which it can
 * pay again. The flag stays set until then, so the car's other colliders cannot collect it twice.
 */
#include "props/cashcollector.h"

#include "city/Gameplay_Handler.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"

using namespace platform;

void cashcollector::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || collected_ || !cash || !cash->activeSelf()) return;
    collected_ = true;
    if (Gameplay_Handler::instance && Gameplay_Handler::instance->cashcollector)
        Gameplay_Handler::instance->cashcollector->Play();
    cash->SetActive(false);
    Balance::Add(ProfileKeys::TotalCash, kAmount);
    Invoke([this] { cashenable(); }, kReshowSeconds);
}

void cashcollector::cashenable() {
    if (cash) cash->SetActive(true);
    collected_ = false;
}
