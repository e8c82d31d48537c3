/*
 * Builds three main menu dialogs: the privacy notice, the avatar choice and the player's name and
 * age. Each is created hidden and stored in Manu_Handler, whose methods the buttons call, so the
 * handler and the popup parent must exist first. Nothing here decides when a dialog appears.
 */
#include "scenes/MainMenuParts.h"
#include "scenes/MenuArt.h"
#include "shell/Manu_Handler.h"
#include "shell/PositiveIntCorrector.h"

using namespace platform;

namespace scenes::main_menu {

namespace {
// Sets the number of buttons and, through it, the centring of their row. The avatar art must
// answer for every index from 0 to 5.
constexpr int kAvatars = 6;

// Needs a dialog that has a child named "Box"; the lookup is not checked for null.
GameObject* BoxOf(GameObject* dialog) {
    return dialog->transform().Find("Box")->gameObject();
}

void BuildPrivacy(Build& b) {
    Manu_Handler* m = b.menu;
    GameObject* privacy =
        Dialog(b.popups, "PrivacyPanel", "YOUR PRIVACY",
               "We use your data to show adverts and to improve the game. Please read our privacy "
               "policy and accept it to continue.",
               760, 420);
    GameObject* box = BoxOf(privacy);
    OnClick(ui::Button(box, "ViewPrivacy_Btn", "PRIVACY POLICY",
                       ui::Rect::Anchored(0.5f, 0.0f, -150, 60, 260, 64), ui::colors::ButtonDark),
            m, &Manu_Handler::ViewPrivacy);
    OnClick(ui::Button(box, "AcceptPrivacy_Btn", "ACCEPT", ui::Rect::Anchored(0.5f, 0.0f, 150, 60, 260, 64),
                       ui::colors::Good),
            m, &Manu_Handler::AcceptPrivacy);
    privacy->SetActive(false);
    m->PrivacyPanel = privacy;
}

void BuildAvatarPanel(Build& b) {
    Manu_Handler* m = b.menu;
    GameObject* panel = Dialog(b.popups, "avatarPanel", "CHOOSE YOUR AVATAR", "", 900, 440);
    GameObject* box = BoxOf(panel);
    for (int i = 0; i < kAvatars; ++i) {
        // Dividing by 2.0f keeps the half step that an even count needs: six avatars run from
        // -337.5 to 337.5. Integer division would give 2 in place of 2.5 and push the row 67.5 to
        // the right.
        const float x = (i - (kAvatars - 1) / 2.0f) * 135;
        Button* pick = ui::Button(box, "Avatar_Btn_" + std::to_string(i), "",
                                  ui::Rect::Centered(x, 20, 120, 120), Color::White());
        Image* img = pick->gameObject()->GetComponent<Image>();
        img->sprite = menu_art::Avatar(i);
        // The avatar images and the selection marks below are added in the same pass, so one index
        // finds both, and it is the index passed to AvatrSelect.
        m->avatrBtn.emplace_back(img);
        Image* mark = ui::Panel(pick->gameObject(), "Selected",
                                ui::Rect::Anchored(0.5f, 0.0f, 0, -16, 90, 10), ui::colors::Accent);
        mark->raycastTarget = false;
        // No avatar is marked when the dialog is built.
        mark->gameObject()->SetActive(false);
        m->avatrSelectImg.emplace_back(mark);
        // A lambda is used here because the handler method needs the avatar's index; i is captured
        // by value, so each button keeps its own.
        Ref<Manu_Handler> menu(m);
        OnClick(pick, [menu, i] {
            if (menu) menu->AvatrSelect(i);
        });
    }
    Button* save = ui::Button(box, "SaveAvatar_Btn", "SAVE", ui::Rect::Anchored(0.5f, 0.0f, 0, 60, 220, 64),
                              ui::colors::Good);
    OnClick(save, m, &Manu_Handler::SaveAvatr);
    // The save button starts hidden, and the handler keeps its object so that it can be shown
    // later.
    save->gameObject()->SetActive(false);
    m->saveBtnAvatr = save->gameObject();
    panel->SetActive(false);
    m->avatarPanel = panel;
}

void BuildInfoPanel(Build& b) {
    Manu_Handler* m = b.menu;
    GameObject* panel = Dialog(b.popups, "infoPanel", "PLAYER INFO", "", 700, 440);
    GameObject* box = BoxOf(panel);
    ui::Label(box, "NameCaption", "NAME", ui::Rect::Centered(-230, 70, 140, 50), 28, ui::colors::TextLight,
              TextAnchor::MiddleLeft);
    m->nameInput = ui::InputField(box, "NameInput", ui::Rect::Centered(70, 70, 400, 60), "Your name");
    m->nameInput->characterLimit = 20;
    ui::Label(box, "AgeCaption", "AGE", ui::Rect::Centered(-230, -20, 140, 50), 28, ui::colors::TextLight,
              TextAnchor::MiddleLeft);
    InputField* age = ui::InputField(box, "AgeInput", ui::Rect::Centered(70, -20, 400, 60), "Your age");
    // Three characters allow values up to 999. The corrector is attached to the same object as the
    // input field.
    age->characterLimit = 3;
    age->gameObject()->AddComponent<PositiveIntCorrector>();
    m->ageInput = age;
    m->infoMessage = ui::Label(box, "InfoMessage_Txt", "", ui::Rect::Centered(0, -85, 640, 40), 24,
                               ui::colors::Bad, TextAnchor::MiddleCenter);
    // The message line is empty at first and stays hidden until there is something to tell the
    // player.
    m->infoMessage->gameObject()->SetActive(false);
    OnClick(ui::Button(box, "InfoSave_Btn", "SAVE", ui::Rect::Anchored(0.5f, 0.0f, 0, 60, 220, 64),
                       ui::colors::Good),
            m, &Manu_Handler::InfoSave);
    panel->SetActive(false);
    m->infoPanel = panel;
}
}  // namespace

void BuildFirstRunPanels(Build& b) {
    // The three builders do not use each other's results; their order only sets the order in which
    // the dialogs are created.
    BuildPrivacy(b);
    BuildAvatarPanel(b);
    BuildInfoPanel(b);
}

}  // namespace scenes::main_menu
