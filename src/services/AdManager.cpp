#include "services/AdManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

AdManager* AdManager::instance = nullptr;

void AdManager::Awake() {
    if (instance && instance != this && instance->IsAlive()) {
        platform::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void AdManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdManager::CustomBannerShow() {
    customBannerShown = true;
    platform::Log::Info("AdManager: loading rectangle shown");
}

void AdManager::HideCustomBanner() {
    customBannerShown = false;
    platform::Log::Info("AdManager: loading rectangle hidden");
}
