#include "shell/Splash.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

void Splash::Start() {
    // The menu of this run opens on the avatar panel until the garage is opened.
    PlayerPrefs::SetInt(ProfileKeys::StartPanel, 0);
    StartRoutine(LoadScene());
    Application::SetTargetFrameRate(60);
    Time::SetTimeScale(1);
}

Routine Splash::LoadScene() {
    co_await WaitSeconds{2};
    loading = true;
}

void Splash::Update() {
    if (loading && !loadScene) {
        loadScene = true;
        if (sliderBar) sliderBar->gameObject()->SetActive(true);
        StartRoutine(LoadNewScene(LoadingSceneName));
    }
}

Routine Splash::LoadNewScene(std::string sceneName) {
    auto op = SceneManager::LoadSceneAsync(sceneName);
    if (!op) co_return;  // the engine has logged the unknown name
    while (!op->isDone) {
        float p = std::clamp(op->progress / 0.9f, 0.0f, 1.0f);
        // Whole part only: the bar is empty until the load reaches 90 %, then full.
        float bar = std::floor(p);
        if (sliderBar) sliderBar->SetValue(bar);
        if (loadingText) loadingText->text = Str(static_cast<int>(bar * 100.0f), "%");
        co_await NextFrame{};
    }
}
