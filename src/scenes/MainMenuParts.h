#pragma once
#include <functional>
#include <string>

#include "garage/GaragePanels.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "scenes/UiFactory.h"

class Manu_Handler;

// The main menu scene is assembled screen by screen; each builder adds its objects under the given
// canvas and wires them into the menu controller.
namespace scenes::main_menu {

struct Build {
    platform::GameObject* canvas = nullptr;  // main screens
    platform::GameObject* popups = nullptr;  // first-run panels and prompts, drawn above the screens
    platform::GameObject* fades = nullptr;   // the black fade, above everything but the loading screen
    Manu_Handler* menu = nullptr;
    GaragePanels garage;  // the garage's screens and cameras, handed to the garage once built
};

void BuildTopBar(Build& b);
void BuildMainView(Build& b);
void BuildModeSelection(Build& b);
void BuildLevelGrids(Build& b);
void BuildSettingsScreen(Build& b);
void BuildExitPrompt(Build& b);
void BuildPrompts(Build& b);
void BuildFirstRunPanels(Build& b);
void BuildDailyRewardPanel(Build& b);
void BuildGarageScreens(Build& b);
void BuildCameras(Build& b);

// --- shared helpers ---

// Binds a button to a handler on a component, skipped once the component is gone.
template <typename T>
void OnClick(platform::Button* button, T* target, void (T::*handler)()) {
    platform::Ref<T> ref(target);
    button->onClick.Add([ref, handler] {
        if (ref) (ref.get()->*handler)();
    });
}
inline void OnClick(platform::Button* button, std::function<void()> fn) {
    button->onClick.Add(std::move(fn));
}

// A full-screen screen with a title and, when backLabel is set, a back button in the top-left corner.
platform::GameObject* Screen(platform::GameObject* parent, const std::string& name, const std::string& title);
// A centred dialog over a dimmed backdrop.
platform::GameObject* Dialog(platform::GameObject* parent, const std::string& name, const std::string& title,
                             const std::string& message, float width = 720, float height = 420);
platform::Button* BackButton(platform::GameObject* parent, const std::string& name);
// The entry animation every panel plays when it opens (restarted by the menu's panel animation step).
void PopIn(platform::GameObject* go, float delay = 0);

}  // namespace scenes::main_menu
