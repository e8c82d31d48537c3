/*
 * Assembles the main menu scene in one pass. A local Build carries the canvases, the menu
 * controller and the garage panels from builder to builder, and builders store in it or in the
 * controller what later steps need. The controller must exist before the first builder runs, and
 * the garage contents come after the cameras and garage screens they receive.
 */
#include "platform/Audio.h"
#include "platform/ContentReader.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "scenery/MenuScenery.h"
#include "scenes/GameScenes.h"
#include "scenes/GarageScreens.h"
#include "scenes/MainMenuParts.h"
#include "shell/Manu_Handler.h"
#include "shell/MenuLinks.h"
#include "shell/Music_Handler.h"

using namespace platform;

namespace scenes {

namespace main_menu {

void BuildCameras(Build& b) {
    // The three cameras share one pose and just the first starts active. The position is set
    // before LookAt because the aim depends on it.
    auto camera = [](const std::string& name, int depth, bool active) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(Vec3(0, 2.2f, -7.5f));
        go->transform().LookAt(Vec3(0, 0.6f, 0));
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = 40;
        cam->depth = depth;
        cam->backgroundColor = Color(0.08f, 0.1f, 0.16f, 1);
        go->SetActive(active);
        return go;
    };
    b.menu->RendererCam = camera("RendererCam", 0, true);
    b.garage.GarageCam = camera("GarageCam", 1, false);
    b.garage.CarUnlockedCam = camera("CarUnlockedCam", 2, false);

    GameObject* music = GameObject::Create("MenuMusic");
    auto* source = music->AddComponent<AudioSource>();
    source->loop = true;
    // Keeps the source from starting on its own; it is given to the Music_Handler below.
    source->playOnAwake = false;
    source->outputGroup = platform::AudioMixer::kMusic;
    auto* handler = music->AddComponent<Music_Handler>();
    handler->Music = source;
    // Without the clip the handler's list stays empty and the menu is still built.
    if (auto clip = AudioLibrary::Get("music_menu")) handler->Music_Clips.push_back(clip);
}

}  // namespace main_menu

void BuildMainMenuScene() {
    using namespace main_menu;
    // Stops before any menu object is created when the catalogue is not available.
    if (!EnsureCatalogue()) return;
    Build b;
    GameObject* manager = GameObject::Create("MenuManager");
    b.menu = manager->AddComponent<Manu_Handler>();
    const MenuLinks links = MenuLinks::Load(Application::persistentDataPath(), ContentReader::ContentDir());
    b.menu->storePageUrl = links.storePage;
    b.menu->privacyUrl = links.privacyNotice;

    b.canvas = ui::Canvas("MenuCanvas");
    // A tint, not a wall: the main view shows the camera fly-through round the player's car behind it.
    ui::Panel(b.canvas, "Background", ui::Rect::Stretch(), Color(0.06f, 0.08f, 0.12f, 0.45f));
    b.popups = ui::Canvas("PopupCanvas", 10);
    b.fades = ui::Canvas("FadeCanvas", 50);

    BuildCameras(b);
    MenuScenery::Place();
    BuildMainView(b);
    BuildModeSelection(b);
    BuildLevelGrids(b);
    BuildGarageScreens(b);
    BuildSettingsScreen(b);
    BuildTopBar(b);  // after the screens, so it draws above them
    BuildExitPrompt(b);
    BuildFirstRunPanels(b);
    BuildDailyRewardPanel(b);
    BuildPrompts(b);
    BuildGarageContents(b.menu, b.garage);
    BuildLoadingScreen();
}

}  // namespace scenes
