/*
 * Pays for a token on the player's touch, hides it and schedules its return, which also clears
 * collected_ for the next pickup.
 */
#include "props/DiamondCollector.h"

#include "city/Gameplay_Handler.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"

using namespace platform;

void DiamondCollector::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || collected_ || !Diamond || !Diamond->activeSelf()) return;
    collected_ = true;
    // The sound is optional: without a handler or source, the payment still goes through.
    if (Gameplay_Handler::instance && Gameplay_Handler::instance->cashcollector)
        Gameplay_Handler::instance->cashcollector->Play();
    Diamond->SetActive(false);
    Balance::Add(ProfileKeys::TotalDiamond, kAmount);
    Invoke([this] { diamondenable(); }, kReshowSeconds);
}

void DiamondCollector::diamondenable() {
    if (Diamond) Diamond->SetActive(true);
    collected_ = false;
}
