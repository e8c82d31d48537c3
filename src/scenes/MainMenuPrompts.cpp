/*
 * Builds two popups over the menu, the rating request and the welcome panel, and leaves both
 * hidden with the controller holding their references. The rating buttons call the controller,
 * while the welcome panel's buttons act on their own: one hides the panel, the other loads the
 * scenery scene directly.
 */
#include "platform/Engine.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "scenes/MainMenuParts.h"
#include "shell/Manu_Handler.h"

using namespace platform;

namespace scenes::main_menu {

void BuildPrompts(Build& b) {
    Manu_Handler* m = b.menu;
    GameObject* rate =
        Dialog(b.popups, "RateUsScreen", "ENJOYING THE RIDE?",
               "If you like the game, please rate it on the store. It helps us a lot!", 680, 380);
    // Buttons go on the box, not on the backdrop that Dialog returns, so they are placed from the
    // box's bottom edge and scale in with it.
    GameObject* rateBox = rate->transform().Find("Box")->gameObject();
    OnClick(ui::Button(rateBox, "RateNow_Btn", "RATE NOW", ui::Rect::Anchored(0.5f, 0.0f, -140, 60, 220, 64),
                       ui::colors::Good),
            m, &Manu_Handler::RateNow);
    OnClick(ui::Button(rateBox, "RateLater_Btn", "LATER", ui::Rect::Anchored(0.5f, 0.0f, 140, 60, 220, 64),
                       ui::colors::ButtonDark),
            m, &Manu_Handler::RateLater);
    rate->SetActive(false);
    m->RateUsScreen = rate;

    // Drawn last: on a first run it sits above the privacy notice and is dismissed first.
    GameObject* demo =
        Dialog(b.popups, ProfileKeys::DemoInfo, "WELCOME",
               "This is a demo build. Pick a mode, drive through the gates, park in the bay or "
               "roam the city. Earn cash and diamonds to upgrade your car in the garage.",
               760, 420);
    GameObject* demoBox = demo->transform().Find("Box")->gameObject();
    Ref<GameObject> demoRef(demo);
    // Closing hides the panel rather than destroying it, so the controller's DemoInfo still refers
    // to a live object.
    OnClick(ui::Button(demoBox, "DemoInfoOk_Btn", "OK", ui::Rect::Anchored(0.5f, 0.0f, -130, 60, 200, 64)),
            [demoRef] {
                if (demoRef) demoRef->SetActive(false);
            });
    // The scenery showcase, straight from the welcome panel.
    OnClick(ui::Button(demoBox, "SceneryDemo_Btn", "SCENERY",
                       ui::Rect::Anchored(0.5f, 0.0f, 130, 60, 200, 64), ui::colors::ButtonDark),
            [] { SceneManager::LoadScene(kDemo); });
    demo->SetActive(false);
    m->DemoInfo = demo;
}

}  // namespace scenes::main_menu
