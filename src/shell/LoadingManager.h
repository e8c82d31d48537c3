#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UI.h"

// The loading screen of a menu or gameplay scene: every scene change after the splash goes through
// LoadScene, which shows the panel for at least 1 s + 10 s while the next scene loads behind it.
class LoadingManager : public platform::Component {
public:
    static LoadingManager* instance;

    std::string SceneName;
    platform::Ref<platform::GameObject> LoadingPanel;
    platform::Ref<platform::Slider> sliderBar;

    void Start() override;
    void OnDestroy() override;

    // Returns at once; the change happens over the following frames. A request while a load is running
    // is ignored; an unknown scene name falls back to the main menu.
    void LoadScene(const std::string& Scene);
    bool isLoading() const { return loading_; }

    platform::Routine LoadSceneNow(std::string scene);
    platform::Routine LoadNewScene(std::string sceneName);

private:
    bool loading_ = false;
};
