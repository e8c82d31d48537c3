/*
 * Judges the player's car as it enters the road volume, and pays, reports a slow pass or ignores
 * it. Enter and exit maintain the set of colliders inside, and the first one in starts Pass. A
 * paid pass fills the reward text before starting the city's celebration, then credits the cash
 * and hides the camera; a slow one fills both speed texts before activating the failed animation.
 */
#include "city/speedcam/SpeedCameraTrigger.h"

#include "city/DashboardReading.h"
#include "city/Gameplay_Handler.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"
#include "services/AnalyticsManager.h"
#include "shell/LoadingManager.h"

using namespace platform;

void SpeedCameraTrigger::Start() {
    if (RewardText) RewardText->text = "Reward: " + std::to_string(reward) + "$";
    if (RequiredSpeedText) RequiredSpeedText->text = std::to_string(MaxSpeed) + " KMPH";
}

void SpeedCameraTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Read before the insert, after which the set is never empty.
    const bool first = inside_.empty();
    inside_.insert(&other);
    if (first && !paid_) Pass();
}

void SpeedCameraTrigger::OnTriggerExit(Collider& other) {
    // Needs no tag test: erasing a collider that was never inserted does nothing.
    inside_.erase(&other);
}

void SpeedCameraTrigger::Pass() {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    // Behind the loading screen the car may still roll through a camera; a celebration then would freeze
    // the game and hold the load for ever.
    if (LoadingManager::instance && LoadingManager::instance->isLoading()) return;
    speed = DashboardReading::PlayerSpeed();
    if (AnalyticsManager::instance) AnalyticsManager::instance->GamePlay("EnterSpeedCamera");
    if (!h) return;
    // MaxSpeed is the least speed that pays. With 120, a pass at 120 pays, 119 down to 41 shows
    // the failed animation, and 40 is ignored.
    if (speed >= MaxSpeed) {
        paid_ = true;
        Flash();
        if (h->SpeedCamRewardText) h->SpeedCamRewardText->text = "+" + std::to_string(reward);
        h->SpeedCamSuccess();
        Balance::Add(ProfileKeys::TotalCash, reward);
        if (Parent) Parent->SetActive(false);
    } else if (speed > kNoticeSpeed) {
        Flash();
        if (h->SpeedCamCurrentSpeedText) h->SpeedCamCurrentSpeedText->text = std::to_string(speed) + " KM/h";
        if (h->SpeedCamRequiredSpeedText)
            h->SpeedCamRequiredSpeedText->text = std::to_string(MaxSpeed) + " KM/h";
        if (h->SpeedCamFailedAnim) h->SpeedCamFailedAnim->SetActive(true);
    }
}

// Relies on Pass having tested the controller for null.
void SpeedCameraTrigger::Flash() {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (h->FlashScreen) h->FlashScreen->SetActive(true);
    if (h->FlashAudio) h->FlashAudio->Play();
}
