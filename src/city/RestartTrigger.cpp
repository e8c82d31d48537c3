/*
 * Reloads the city when the player's car enters, through the loading screen if there is one and
 * directly otherwise, and then asks for an interstitial ad if the ad manager exists.
 */
#include "city/RestartTrigger.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "shell/LoadingManager.h"

using namespace platform;

void RestartTrigger::OnTriggerEnter(Collider& other) {
    // Every collider of the car enters; the city is reloaded once.
    if (fired_ || !other.CompareTag("Player")) return;
    fired_ = true;
    if (LoadingManager::instance) {
        LoadingManager::instance->LoadScene(scenes::kCity);
    } else {
        Log::Error("RestartTrigger: no loading screen; reloading the city directly.");
        SceneManager::LoadScene(scenes::kCity);
    }
    if (AdManager::instance) AdManager::instance->ShowInterstitial();
}
