#include "scenes/GameScenes.h"
#include "scenes/UiFactory.h"
#include "shell/ExitScript.h"
#include "shell/Splash.h"

using namespace platform;

namespace scenes {

void BuildSplashScene() {
    // The catalogue is built by the menu, the first scene to show a car; its files and meshes are read
    // on a worker thread meanwhile (see Boot).
    BuildKeptServices();

    GameObject* canvas = ui::Canvas("SplashCanvas");
    ui::Panel(canvas, "Background", ui::Rect::Stretch(), Color(0.03f, 0.04f, 0.07f, 1));
    ui::Label(canvas, "Logo", "RAMP & ROAD", ui::Rect::Centered(0, 80, 900, 120), 84, ui::colors::Accent);
    ui::Label(canvas, "Tagline", "garage - ramps - city", ui::Rect::Centered(0, 0, 900, 40), 28,
              ui::colors::TextDim);
    Slider* bar = ui::Slider(canvas, "SplashBar", ui::Rect::Anchored(0.5f, 0.0f, 0, 110, 700, 20));
    bar->interactable = false;
    Text* label = ui::Label(canvas, "LoadingText", "0%", ui::Rect::Anchored(0.5f, 0.0f, 0, 70, 300, 40), 26);

    GameObject* root = GameObject::Create(scenes::kSplash);
    auto* splash = root->AddComponent<Splash>();
    // Nothing else answers the back key here: it leaves the game.
    root->AddComponent<ExitScript>();
    splash->LoadingSceneName = kMainMenu;
    splash->sliderBar = bar;
    splash->loadingText = label;
    bar->gameObject()->SetActive(false);  // shown when loading starts
}

}  // namespace scenes
