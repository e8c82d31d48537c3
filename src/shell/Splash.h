#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UI.h"
#include "scenes/GameScenes.h"

// The first scene: waits two seconds, then loads the main menu with an all-or-nothing bar.
class Splash : public platform::Component {
public:
    bool loadScene = false;
    std::string LoadingSceneName = scenes::kMainMenu;
    platform::Ref<platform::Text> loadingText;
    platform::Ref<platform::Slider> sliderBar;
    bool loading = false;

    void Start() override;
    void Update() override;

    platform::Routine LoadScene();
    platform::Routine LoadNewScene(std::string sceneName);
};
