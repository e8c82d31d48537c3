/*
 * Shows the scenery showcase with a title and two buttons, one stepping to the next view and one
 * closing the demo. The components doing the work sit on an object of their own.
 */
#include "scenery/SceneryShowcase.h"
#include "scenery/closedemo.h"
#include "scenery/demoscene_Test.h"
#include "scenes/GameScenes.h"
#include "scenes/UiFactory.h"
#include "shell/ExitScript.h"

using namespace platform;

namespace scenes {

void BuildDemoScene() {
    SceneryShowcase::Build();
    GameObject* canvas = ui::Canvas("DemoCanvas");
    ui::Label(canvas, "Title", "SCENERY", ui::Rect::Anchored(0.5f, 1.0f, 0, -50, 600, 60), 44,
              ui::colors::Accent);
    GameObject* buttons = GameObject::Create("DemoButtons");
    // The button callbacks keep plain pointers to these components, so the DemoButtons object has
    // to live as long as the canvas.
    auto* next = buttons->AddComponent<demoscene_Test>();
    auto* close = buttons->AddComponent<closedemo>();
    // The back key leaves the showcase as CLOSE DEMO does.
    buttons->AddComponent<ExitScript>();
    ui::Button(canvas, "Next_Btn", "NEXT", ui::Rect::Anchored(1.0f, 0.0f, -150, 70, 220, 80),
               ui::colors::Good)
        ->onClick.Add([next] { next->Next_Scene(); });
    ui::Button(canvas, "CloseDemo_Btn", "CLOSE DEMO", ui::Rect::Anchored(0.0f, 0.0f, 170, 70, 260, 80),
               ui::colors::ButtonDark)
        ->onClick.Add([close] { close->CloseDemo(); });
}

}  // namespace scenes
