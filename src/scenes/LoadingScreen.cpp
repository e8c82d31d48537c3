/*
 * Builds the loading overlay: a canvas that carries the LoadingManager, and a panel with the
 * title, a hint, an advert slot, a progress bar and four dots. The manager is given the panel and
 * the bar and is returned to the caller, with the panel still hidden.
 */
#include "scenes/GameScenes.h"
#include "scenes/UiFactory.h"
#include "shell/LoadingImage.h"
#include "shell/LoadingManager.h"

using namespace platform;

namespace scenes {

LoadingManager* BuildLoadingScreen() {
    GameObject* canvas = ui::Canvas("LoadingCanvas", 100);
    auto* manager = canvas->AddComponent<LoadingManager>();

    Image* panel = ui::Panel(canvas, "LoadingPanel", ui::Rect::Stretch(), Color(0.04f, 0.05f, 0.08f, 1));
    ui::Label(panel->gameObject(), "Title", "LOADING", ui::Rect::Centered(0, 120, 600, 80), 56,
              ui::colors::Accent);
    ui::Label(panel->gameObject(), "Hint", "Tip: hold Shift for a boost of nitro on a straight",
              ui::Rect::Anchored(0.5f, 0.0f, 0, 150, 900, 40), 24, ui::colors::TextDim);
    // The medium-rectangle advert shows in this slot while the scene loads.
    ui::Node(panel->gameObject(), "AdSlot", ui::Rect::Centered(0, -20, 300, 250));
    Slider* bar =
        ui::Slider(panel->gameObject(), "LoadingBar", ui::Rect::Anchored(0.5f, 0.0f, 0, 90, 800, 24));
    // The slider only displays progress, so the player must not be able to drag it.
    bar->interactable = false;

    GameObject* dotsRoot = ui::Node(panel->gameObject(), "Dots", ui::Rect::Centered(0, 60, 200, 30));
    auto* dots = dotsRoot->AddComponent<LoadingImage>();
    for (int i = 0; i < 4; ++i) {
        // The dots sit at -60, -20, 20 and 60, evenly spread about the centre, and join the list
        // from left to right.
        Image* d = ui::Panel(dotsRoot, "Dot" + std::to_string(i),
                             ui::Rect::Centered(-60.0f + 40.0f * i, 0, 18, 18), ui::colors::Accent);
        dots->Dots.emplace_back(d->gameObject());
    }

    manager->LoadingPanel = panel->gameObject();
    manager->sliderBar = bar;
    // Only the panel is switched off. The canvas stays active, so the manager on it can still run
    // and bring the panel up.
    panel->gameObject()->SetActive(false);
    return manager;
}

}  // namespace scenes
