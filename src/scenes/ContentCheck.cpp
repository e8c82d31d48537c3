/*
 * Guards the scenes against a broken car catalogue. A catalogue that is already live passes at
 * once; otherwise it is built while the log is captured, and on failure the captured error becomes
 * the text of a full error screen. The caller gets false and must then stop building its scene.
 */
#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/Data_Info_Handler.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"
#include "scenes/UiFactory.h"

using namespace platform;

namespace scenes {
namespace {

// Shown instead of a scene when the shipped content is broken: the player learns why, and nothing runs on
// half a catalogue.
void BuildContentErrorScreen(const std::string& detail) {
    GameObject* canvas = ui::Canvas("ContentErrorCanvas", 200);
    ui::Panel(canvas, "Background", ui::Rect::Stretch(), Color(0.08f, 0.03f, 0.03f, 1));
    ui::Label(canvas, "Title", "THE GAME'S CONTENT COULD NOT BE LOADED", ui::Rect::Centered(0, 140, 1100, 70),
              40, ui::colors::Bad);
    ui::Label(canvas, "Detail", detail, ui::Rect::Centered(0, 30, 1100, 120), 24, ui::colors::TextLight);
    ui::Label(canvas, "Hint", "Reinstall the game or restore the content folder, then start it again.",
              ui::Rect::Centered(0, -60, 1100, 40), 24, ui::colors::TextDim);
    Button* quit =
        ui::Button(canvas, "Quit_Btn", "QUIT", ui::Rect::Centered(0, -170, 260, 70), ui::colors::Bad);
    quit->onClick.Add([] { Application::Quit(); });
}

}  // namespace

bool EnsureCatalogue() {
    if (CatalogueHolder::Live()) return true;
    // Has to be opened before the build, or the errors written during loading would not be in its
    // entries.
    LogCapture capture;
    GameObject* holder = CatalogueHolder::Build(CatalogueLoader::ContentDir());
    if (holder) return true;
    std::string detail = "The car catalogue is not valid.";
    // Searches from the newest entry back, so the last error wins and lesser messages are skipped.
    // If no error was captured, the general sentence above stays.
    for (auto it = capture.Entries().rbegin(); it != capture.Entries().rend(); ++it)
        if (it->level == LogLevel::Error) {
            detail = it->message;
            break;
        }
    Log::Error(Str("Scene ", Engine::Get().activeSceneName(), " not started: ", detail));
    BuildContentErrorScreen(detail);
    return false;
}

}  // namespace scenes
