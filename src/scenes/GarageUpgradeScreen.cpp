/*
 * Fills the garage's upgrade panel with its widgets and wires them to Upgrades_Manager.
 * BuildUpgrades hands over the prices and icons, then builds the category column, the stage card,
 * the caption, the success sound and the back button. The manager receives references to the
 * widgets it works with, and presses travel back to its select methods and UpgradeVehicle_Btn, so
 * it must exist beforehand. Click handlers hold a Ref and test it, so a press after the target is
 * gone does nothing.
 */
#include "garage/GarageMenu_Handler.h"
#include "garage/ShineEffect.h"
#include "garage/Upgrades_Manager.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/Tween.h"
#include "scenes/GarageScreensParts.h"
#include "scenes/MenuArt.h"

using namespace platform;

namespace scenes::garage_screens {

namespace {
// Starts at 1.3 times the size and settles at normal size within 0.25 seconds. It does not run
// when the object is enabled, so showing a widget and pulsing it are separate acts.
Tween* Pulse(GameObject* go) {
    Tween* t = Tween::Scale(go, Vec3(1.3f), Vec3(1.0f), 0.25f);
    t->playOnEnable = false;
    return t;
}

// The column of the three categories (speed, acceleration, handling) on the left.
void BuildCategories(GameObject* screen, Upgrades_Manager* u) {
    Ref<Upgrades_Manager> ref(u);
    // Pointers to members let one loop fill a different set of manager fields for each row. A
    // further category needs a row here and matching fields and a select method in
    // Upgrades_Manager.
    const struct {
        const char* name;
        const char* label;
        Ref<Button> Upgrades_Manager::*button;
        Ref<Text> Upgrades_Manager::*value;
        void (Upgrades_Manager::*select)();
        SpritePtr (*icon)();
    } categories[] = {
        {"SpeedUpgrade_Btn", "SPEED", &Upgrades_Manager::SpeedUpgrade_Btn,
         &Upgrades_Manager::SpeedUpgradedValue_Text, &Upgrades_Manager::SelectSpeedUpgrade,
         menu_art::SpeedIcon},
        {"AccelerationUpgrade_Btn", "ACCELERATION", &Upgrades_Manager::AccelerationUpgrade_Btn,
         &Upgrades_Manager::AccelerationUpgradedValue_Text, &Upgrades_Manager::SelectAccelerationUpgrade,
         menu_art::AccelerationIcon},
        {"HandlingUpgrade_Btn", "HANDLING", &Upgrades_Manager::HandlingUpgrade_Btn,
         &Upgrades_Manager::HandlingUpgradedValue_Text, &Upgrades_Manager::SelectHandlingUpgrade,
         menu_art::HandlingIcon},
    };
    // The rows land at 150, 30 and -90. Cards 90 high at steps of 120 leave a gap of 30 between
    // them.
    float y = 150;
    for (const auto& c : categories) {
        // The unselected categories' images are see-through: a plate keeps their dark labels readable
        // over the showroom. The selected one is the plain white card, not dimmed as a disabled button.
        Image* plate = ui::Panel(screen, std::string(c.name) + "_Plate",
                                 ui::Rect::Anchored(0, 0.5f, 200, y, 300, 90), Color(0.55f, 0.6f, 0.7f, 1));
        // The plate has the same rectangle as the button and is only a backdrop, so it must not
        // take part in pointer hits.
        plate->raycastTarget = false;
        Button* btn = ui::Button(screen, c.name, c.label, ui::Rect::Anchored(0, 0.5f, 200, y, 300, 90),
                                 Color::White(), 26);
        btn->disabledColor = Color::White();
        Image* mark = ui::Panel(btn->gameObject(), std::string(c.name) + "_Icon",
                                ui::Rect::Anchored(0, 0.5f, 30, 0, 48, 48), Color::White());
        mark->sprite = c.icon();
        // The icon lies on top of the button, so it is taken out of hit testing to let the press
        // reach the button.
        mark->raycastTarget = false;
        // The caption is found through the button's child named "Text"; if there is none, the
        // colour is simply left alone.
        if (auto* label = btn->gameObject()->transform().Find("Text"))
            if (auto* t = label->gameObject()->GetComponent<Text>()) t->color = Color(0.08f, 0.09f, 0.12f, 1);
        // Two tweens share this object and are told apart by their ids: this one grows the card
        // from 0.6 to full size, and the one below shrinks it back a little faster. Neither runs
        // on enable.
        Tween* in = Tween::Scale(btn->gameObject(), Vec3(0.6f), Vec3(1.0f), 0.3f, "UpgradesAnimation");
        in->playOnEnable = false;
        Tween* out =
            Tween::Scale(btn->gameObject(), Vec3(1.0f), Vec3(0.6f), 0.2f, "UpgradesAnimation_Rewind");
        out->playOnEnable = false;
        // Copied to a local so that the handler owns its value. The table is gone once this
        // function returns, so a handler referring to c would be left dangling.
        auto select = c.select;
        Bind(btn, [ref, select] {
            if (ref) (ref.get()->*select)();
        });
        u->*c.button = btn;
        Text* value = ui::Label(btn->gameObject(), "UpgradedValue_Text", "+2",
                                ui::Rect::Anchored(1, 0.5f, 40, 0, 80, 40), 26, ui::colors::Good);
        Pulse(value->gameObject());
        // The "+2" is only a starting text and stays hidden until the label is switched on.
        value->gameObject()->SetActive(false);
        u->*c.value = value;
        y -= 120;
    }
}

// The selected category's card: its icon, stage, price and the upgrade button.
void BuildStageCard(GameObject* screen, Upgrades_Manager* u) {
    Ref<Upgrades_Manager> ref(u);
    GameObject* middle =
        ui::Panel(screen, "UpgradesMiddleScreen", ui::Rect::Centered(390, -10, 460, 420))->gameObject();
    // Unlike the other tweens built for this screen, this one keeps the default playOnEnable
    // setting.
    Tween::Scale(middle, Vec3(0.9f), Vec3(1.0f), 0.2f);
    u->UpgradesMiddleScreen = middle;
    Image* icon = ui::Panel(middle, "Upgrades_iconHandler", ui::Rect::Anchored(0.5f, 1, 0, -70, 90, 90),
                            Color::White());
    Pulse(icon->gameObject());
    icon->gameObject()->AddComponent<ShineEffect>();
    u->Upgrades_iconHandler = icon;
    u->UpgradesInfo_Text =
        ui::Label(middle, "UpgradesInfo_Text", "", ui::Rect::Anchored(0.5f, 1, 0, -150, 440, 40), 20);
    Text* heading = ui::Label(middle, "StageHeading", "STAGE",
                              ui::Rect::Anchored(0.5f, 1, -50, -200, 140, 44), 28, ui::colors::TextDim);
    // The field keeps the tween, not the label, so the heading can be pulsed directly. The stage
    // number is a separate label with a pulse of its own.
    u->StageHeading = Pulse(heading->gameObject());
    u->CurrentUpgradeStageValue_Text =
        ui::Label(middle, "CurrentUpgradeStageValue_Text", "01",
                  ui::Rect::Anchored(0.5f, 1, 60, -200, 80, 44), 32, ui::colors::Accent);
    Pulse(u->CurrentUpgradeStageValue_Text->gameObject());

    // Groups the price caption, the price and the upgrade button, so that switching off one node
    // hides them all. UpgradeInfo_Bg is a sibling outside this group and therefore has its own
    // reference.
    GameObject* notMaxed = ui::Node(middle, "NotMaxedYet", ui::Rect::Stretch());
    u->NotMaxedYet = notMaxed;
    u->UpgradeInfo_Bg = ui::Panel(middle, "UpgradeInfo_Bg", ui::Rect::Anchored(0.5f, 0, 0, 150, 400, 50),
                                  Color(0, 0, 0, 0.35f))
                            ->gameObject();
    ui::Label(notMaxed, "PriceCaption", "DIAMONDS", ui::Rect::Anchored(0.5f, 0, -70, 150, 160, 40), 22,
              ui::colors::TextDim);
    u->UpgradingPrice = ui::Label(notMaxed, "UpgradingPrice", "",
                                  ui::Rect::Anchored(0.5f, 0, 90, 150, 100, 40), 28, ui::colors::Accent);
    garage_screens::CurrencyIcon(u->UpgradingPrice.get(), true);
    Button* upgrade = ui::Button(notMaxed, "UpgradeVehicleBtn", "",
                                 ui::Rect::Anchored(0.5f, 0, 0, 70, 380, 70), ui::colors::Good);
    // The button's built-in caption is left empty and this stretched label carries the text,
    // giving the manager a direct reference to it.
    u->UpgradeBtninfo_Text =
        ui::Label(upgrade->gameObject(), "UpgradeBtninfo_Text", "", ui::Rect::Stretch(), 26);
    Bind(upgrade, [ref] {
        if (ref) ref->UpgradeVehicle_Btn();
    });
    u->UpgradeVehicleBtn = upgrade;
    GameObject* maxed = ui::Label(middle, "UpgradedToMax", "FULLY UPGRADED",
                                  ui::Rect::Anchored(0.5f, 0, 0, 100, 420, 60), 32, ui::colors::Good)
                            ->gameObject();
    // The card starts in the not-yet-maxed state: this text is off while NotMaxedYet is left on.
    // The two occupy the same area at the bottom of the card.
    maxed->SetActive(false);
    u->UpgradedToMax = maxed;
}

}  // namespace

void BuildUpgrades(Build& b) {
    GameObject* screen = b.garage->panels.UpGradesPanel.get();
    // Without the panel nothing at all is set up, so the manager does not receive its prices,
    // icons or sound either.
    if (!screen) return;
    Upgrades_Manager* u = b.upgrades;
    u->SpeedPrices = b.settings.speedPrices;
    u->AccelerationPrices = b.settings.accelerationPrices;
    u->HandlingPrices = b.settings.handlingPrices;
    u->SpeedUpgrade_icon = menu_art::SpeedIcon();
    u->AccelerationUpgrade_icon = menu_art::AccelerationIcon();
    u->HandlingUpgrade_icon = menu_art::HandlingIcon();
    // A band over the car list's title, under this screen's own.
    Image* band = ui::Panel(screen, "UpgradesTitleBand", ui::Rect{{0, 1}, {1, 1}, {0, -143}, {0, 94}},
                            Color(0.07f, 0.09f, 0.14f, 1));
    band->raycastTarget = false;
    // The first sibling is drawn first, so the band stays behind the rest of the screen's
    // contents.
    band->transform().SetSiblingIndex(0);
    BuildCategories(screen, u);
    BuildStageCard(screen, u);

    Text* price = ui::Label(screen, "VehiclePrice_Text", "UPGRADE YOUR CAR",
                            ui::Rect::Anchored(0, 0, 200, 110, 320, 40), 26, ui::colors::TextDim);
    // The caption fades in over 0.3 seconds and out over 0.2. The separate ids let either fade be
    // addressed by itself, and neither starts on enable.
    Tween::Fade(price->gameObject(), 0, 1, 0.3f, "PriceAnimation")->playOnEnable = false;
    Tween::Fade(price->gameObject(), 1, 0, 0.2f, "PriceAnimation_Rewind")->playOnEnable = false;
    u->VehiclePrice_Text = price;

    auto* sound = u->gameObject()->AddComponent<AudioSource>();
    // Off so that creating the source does not sound a success before any upgrade was made.
    sound->playOnAwake = false;
    sound->outputGroup = platform::AudioMixer::kSfx;
    sound->clip = AudioLibrary::Get("finish");
    u->UpgradeSuccessAudio = sound;

    // Leaving the screen is the garage menu's business, so the back button holds a Ref to that
    // handler and not to the upgrades manager.
    Ref<GarageMenu_Handler> gm(b.garage);
    Bind(ui::Button(screen, "UpGradesBack_Btn", "BACK", ui::Rect::Anchored(0, 0, 130, 170, 200, 64),
                    ui::colors::ButtonDark),
         [gm] {
             if (gm) gm->UpGradesBack_Btn();
         });
}

}  // namespace scenes::garage_screens
