#include "scenes/GameScenes.h"
#include "scenes/UiFactory.h"
#include "shell/LoadingManager.h"

using namespace platform;

namespace scenes {
namespace {
// Until a mode's own scene lands: its name and a way home, through the loading screen.
void BuildPlainGameplayScene(const std::string& title) {
    GameObject* canvas = ui::Canvas("GameplayCanvas");
    ui::Label(canvas, "Title", title, ui::Rect::Centered(0, 200, 900, 80), 56, ui::colors::Accent);
    Button* home = ui::Button(canvas, "Home_Btn", "HOME", ui::Rect::Centered(0, 0, 300, 80));
    home->onClick.Add([] {
        if (LoadingManager::instance) LoadingManager::instance->LoadScene(kMainMenu);
    });
    BuildLoadingScreen();
}
}  // namespace

void BuildCityScene() {
    BuildPlainGameplayScene("FREE ROAM");
}

}  // namespace scenes
