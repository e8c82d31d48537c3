/*
 * The first tagged contact sets the latch, pays into the balance, switches on the optional pop-up
 * parts and starts the routine that later destroys the coin.
 */
#include "props/PickCoins.h"

#include "profile/Balance.h"
#include "profile/ProfileKeys.h"

using namespace platform;

void PickCoins::OnTriggerEnter(Collider& other) {
    if (collected_ || !other.CompareTag("Player")) return;
    collected_ = true;
    Balance::Add(ProfileKeys::TotalCash, kCash);
    if (reward) reward->SetActive(true);
    if (coin) coin->SetActive(true);
    if (coinaudio) coinaudio->Play();
    StartRoutine(HideAfterCollect());
}

Routine PickCoins::HideAfterCollect() {
    co_await WaitSecondsRealtime{1.0};
    GameObject::Destroy(mainObject ? mainObject.get() : gameObject());
}
