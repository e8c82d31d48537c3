/*
 * Builds two pieces of the main menu in code: the bar along the top with avatar, counters,
 * Settings and Exit, and the landing view with its two large buttons. Both builders take the
 * canvas and the Manu_Handler from the Build, so both must be set beforehand. They store in the
 * handler the objects it needs to reach later and route button clicks to its methods.
 */
#include "platform/Tween.h"
#include "profile/ProfileKeys.h"
#include "scenes/MainMenuParts.h"
#include "scenes/MenuArt.h"
#include "shell/Manu_Handler.h"

using namespace platform;

namespace scenes::main_menu {

namespace {
// An icon (or a caption) and a value in a box of the top bar.
Text* Counter(GameObject* bar, const std::string& name, SpritePtr icon, const std::string& caption, float x) {
    Image* box =
        ui::Panel(bar, name + "_Box", ui::Rect::Anchored(0.5f, 0.5f, x, 0, 200, 56), ui::colors::ButtonDark);
    // Taken before the pointer is moved into the image below: after the move icon is null, and the
    // label's position still depends on this answer.
    const bool hasIcon = icon != nullptr;
    if (hasIcon) {
        Image* img = ui::Panel(box->gameObject(), "Icon", ui::Rect::Anchored(0.0f, 0.5f, 32, 0, 40, 40),
                               Color::White());
        img->sprite = std::move(icon);
    } else {
        ui::Label(box->gameObject(), "Caption", caption, ui::Rect::Anchored(0.0f, 0.5f, 44, 0, 72, 40), 22,
                  ui::colors::TextDim);
    }
    // The value starts 25 units further right after a caption, which is 72 wide against the icon's
    // 40. "00" shows until something writes to the returned Text.
    return ui::Label(box->gameObject(), name, "00",
                     ui::Rect::Anchored(0.0f, 0.5f, hasIcon ? 125 : 150, 0, 130, 48), 30,
                     ui::colors::TextLight, TextAnchor::MiddleLeft);
}
}  // namespace

void BuildTopBar(Build& b) {
    Manu_Handler* m = b.menu;
    // Anchored to both top corners, so the bar follows the canvas width; it is 96 high and set 48
    // down, half its height, to sit flush with the top edge.
    Image* bar = ui::Panel(b.canvas, "MainTopBar_Panel", ui::Rect{{0, 1}, {1, 1}, {0, -48}, {0, 96}},
                           Color(0.09f, 0.11f, 0.17f, 0.97f));
    GameObject* go = bar->gameObject();
    m->MainTopBar_Panel = go;

    GameObject* slide = ui::Node(go, "TopBarAnimation", ui::Rect::Stretch());
    Tween::Scale(slide, Vec3(1.0f, 0.6f, 1.0f), Vec3(1.0f), 0.3f);
    m->TopBarAnimation = slide;

    Image* frame =
        ui::Panel(go, "AvatarFrame", ui::Rect::Anchored(0.0f, 0.5f, 60, 0, 76, 76), ui::colors::Accent);
    Image* avatar = ui::Panel(frame->gameObject(), "AvatarImg", ui::Rect::Stretch(4), Color::White());
    avatar->sprite = menu_art::Avatar(0);
    m->avatrimg = avatar;

    m->TotalCash = Counter(go, ProfileKeys::TotalCash, menu_art::CashIcon(), "", -330);
    m->TotalDiamond = Counter(go, ProfileKeys::TotalDiamond, menu_art::DiamondIcon(), "", -110);
    // With no icon, Counter falls back to the caption, which the two calls above leave empty. The
    // boxes are 200 wide and 220 apart, so 20 units stay free between them.
    m->NumberofUnlockedCars = Counter(go, "NumberofUnlockedCars", nullptr, "CARS", 110);

    OnClick(ui::Button(go, "Settings_Btn", "SETTINGS", ui::Rect::Anchored(1.0f, 0.5f, -250, 0, 180, 60)), m,
            &Manu_Handler::Settings_Btn);
    OnClick(
        ui::Button(go, "Exit_Btn", "EXIT", ui::Rect::Anchored(1.0f, 0.5f, -85, 0, 130, 60), ui::colors::Bad),
        m, &Manu_Handler::Exit_Btn);
    PopIn(go);
}

void BuildMainView(Build& b) {
    Manu_Handler* m = b.menu;
    GameObject* view = ui::Node(b.canvas, "Scroller_Garage_Panel", ui::Rect::Stretch());
    m->Scroller_Garage_Panel = view;
    ui::Label(view, "Tagline", "DRIVE  -  STUNT  -  PARK", ui::Rect::Centered(0, 170, 900, 80), 56,
              ui::colors::Accent);

    // Play and Garage mirror each other at -190 and 190; at 340 wide each, they leave a gap of 40
    // in the middle.
    Button* play =
        ui::Button(view, "Play_Btn", "PLAY", ui::Rect::Centered(-190, -40, 340, 150), ui::colors::Good, 48);
    OnClick(play, m, &Manu_Handler::GoToEventSelection);
    PopIn(play->gameObject());

    Button* garage = ui::Button(view, "Garage_Btn", "GARAGE", ui::Rect::Centered(190, -40, 340, 150),
                                ui::colors::Button, 48);
    OnClick(garage, m, &Manu_Handler::Garage_Btn);
    PopIn(garage->gameObject(), 0.05f);
}

}  // namespace scenes::main_menu
