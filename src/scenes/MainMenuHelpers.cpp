/*
 * Supplies the common pieces the menu builders start from: a full screen, a dialog, a back button
 * and the entry animation. Screens and dialogs come back active, so the caller fills them in and
 * then hides them.
 */
#include "platform/Tween.h"
#include "scenes/MainMenuParts.h"

using namespace platform;

namespace scenes::main_menu {

GameObject* Screen(GameObject* parent, const std::string& name, const std::string& title) {
    Image* panel = ui::Panel(parent, name, ui::Rect::Stretch(), Color(0.06f, 0.08f, 0.12f, 1));
    GameObject* go = panel->gameObject();
    ui::Label(go, "Title", title, ui::Rect::Anchored(0.5f, 1.0f, 0, -60, 800, 70), 48, ui::colors::Accent);
    return go;
}

GameObject* Dialog(GameObject* parent, const std::string& name, const std::string& title,
                   const std::string& message, float width, float height) {
    Image* backdrop = ui::Panel(parent, name, ui::Rect::Stretch(), Color(0, 0, 0, 0.6f));
    // Callers get the backdrop, so hiding it hides the box too. They find the box by the name
    // "Box" to add buttons to it.
    GameObject* go = backdrop->gameObject();
    Image* box = ui::Panel(go, "Box", ui::Rect::Centered(0, 0, width, height), ui::colors::Panel);
    PopIn(box->gameObject());
    ui::Label(box->gameObject(), "Title", title, ui::Rect::Anchored(0.5f, 1.0f, 0, -50, width - 40, 60), 40,
              ui::colors::Accent);
    // The text area shrinks with the box: a 640 by 340 dialog leaves 560 by 140 for the message.
    if (!message.empty())
        ui::Label(box->gameObject(), "Message", message, ui::Rect::Centered(0, 30, width - 80, height - 200),
                  26, ui::colors::TextLight);
    return go;
}

Button* BackButton(GameObject* parent, const std::string& name) {
    return ui::Button(parent, name, "BACK", ui::Rect::Anchored(0.0f, 1.0f, 110, -60, 180, 64),
                      ui::colors::ButtonDark);
}

void PopIn(GameObject* go, float delay) {
    Tween* t = Tween::Scale(go, Vec3(0.9f), Vec3(1.0f), 0.25f);
    // OutBack overshoots, so the scale briefly passes 1.0 before settling on it.
    t->ease = Ease::OutBack;
    t->delay = delay;
}

}  // namespace scenes::main_menu
