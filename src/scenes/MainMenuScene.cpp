#include "scenes/GameScenes.h"
#include "scenes/UiFactory.h"
#include "shell/LoadingManager.h"

using namespace platform;

namespace scenes {

// A plain hub until the full menu lands: one entry per gameplay scene, through the loading screen.
void BuildMainMenuScene() {
    GameObject* canvas = ui::Canvas("MenuCanvas");
    ui::Panel(canvas, "Background", ui::Rect::Stretch(), Color(0.06f, 0.08f, 0.12f, 1));
    ui::Label(canvas, "Title", "MAIN MENU", ui::Rect::Centered(0, 220, 800, 90), 64, ui::colors::Accent);
    struct Entry {
        const char* name;
        const char* label;
        const char* scene;
    };
    const Entry entries[] = {{"Stunts_Btn", "STUNTS", kStunts}, {"Parking_Btn", "PARKING", kParking},
                             {"City_Btn", "FREE ROAM", kCity}};
    float y = 60;
    for (const Entry& e : entries) {
        Button* b = ui::Button(canvas, e.name, e.label, ui::Rect::Centered(0, y, 360, 80));
        std::string scene = e.scene;
        b->onClick.Add([scene] {
            if (LoadingManager::instance) LoadingManager::instance->LoadScene(scene);
        });
        y -= 100;
    }
    BuildLoadingScreen();
}

}  // namespace scenes
