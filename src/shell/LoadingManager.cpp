/*
 * Runs a scene change as a chain of routines behind the loading panel. LoadScene checks the
 * request, sets loading_ and starts LoadSceneNow, which waits a second, asks for the banner and
 * hands over to LoadNewScene. There the scene loads with its activation held back until the load
 * and the bar are both done. loading_ is cleared only when the load cannot begin; otherwise it
 * stays set and this instance takes no further request.
 */
#include "shell/LoadingManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"

using namespace platform;

LoadingManager* LoadingManager::instance = nullptr;

namespace {
const char* const kFallbackScene = scenes::kMainMenu;
}

void LoadingManager::Start() {
    instance = this;
}

void LoadingManager::OnDestroy() {
    // Another manager may have taken over the pointer by now, so only the one it names clears it.
    if (instance == this) instance = nullptr;
}

void LoadingManager::LoadScene(const std::string& Scene) {
    // Two held loads would stall each other, and a double press would act twice.
    if (loading_) {
        Log::Warning(Str("LoadingManager: load of ", Scene, " ignored, ", SceneName, " is already loading"));
        return;
    }
    std::string target = Scene;
    if (!Engine::Get().HasScene(target)) {
        Log::Error(Str("LoadingManager: unknown scene '", Scene, "', loading ", kFallbackScene, " instead"));
        target = kFallbackScene;
    }
    loading_ = true;
    SceneName = target;
    Time::SetTimeScale(1);  // a paused game resumes so the timed waits run
    if (LoadingPanel) LoadingPanel->SetActive(true);
    StartRoutine(LoadSceneNow(target));
}

Routine LoadingManager::LoadSceneNow(std::string scene) {
    co_await WaitSeconds{1};
    if (AdManager::instance) AdManager::instance->CustomBannerShow();
    Time::SetTimeScale(1);
    co_await LoadNewScene(scene);
}

Routine LoadingManager::LoadNewScene(std::string sceneName) {
    auto op = SceneManager::LoadSceneAsync(sceneName);
    if (!op) {
        loading_ = false;
        co_return;
    }
    op->allowSceneActivation = false;
    Log::Debug(Str("Pro :", op->progress));
    while (!op->isDone) {
        // The bar gains 0.1 per second, so going from 0 to 1 takes about 10 s at any frame rate.
        if (sliderBar) sliderBar->SetValue(sliderBar->value() + 0.1f * static_cast<float>(Time::deltaTime()));
        // A missing slider counts as full, or the scene would never be activated.
        bool barFull = !sliderBar || sliderBar->value() == 1.0f;
        if (op->progress >= 0.9f && barFull && !op->allowSceneActivation) {
            op->allowSceneActivation = true;
            if (AdManager::instance) AdManager::instance->HideCustomBanner();
        }
        co_await NextFrame{};
    }
}
