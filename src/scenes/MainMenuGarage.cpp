/*
 * Builds the garage's part of the main menu: one hidden root that holds a top bar and a set of
 * mostly empty screens, plus a black fade on its own canvas. The pieces are stored in the shared
 * GaragePanels, which the scene builder later passes on to the code that fills them. The top bar
 * is built first and returns its back-button rule half finished; the screen builder then supplies
 * the panels that rule depends on. Callbacks keep a checked reference to their component, so they
 * do nothing once it is gone.
 */
#include "garage/ColorLerp_WithTime.h"
#include "platform/Tween.h"
#include "scenes/MainMenuParts.h"
#include "scenes/MenuArt.h"
#include "shell/Anim_Blackout.h"
#include "shell/Manu_Handler.h"
#include "shell/ShowCash.h"
#include "shell/ShowWhileActive.h"

using namespace platform;

namespace scenes::main_menu {

namespace {
// An empty garage screen the garage fills in: a titled node over the garage's backdrop.
GameObject* GarageScreen(GameObject* parent, const std::string& name, const std::string& title) {
    GameObject* go = ui::Node(parent, name, ui::Rect::Stretch());
    // An empty title leaves the screen without a "Title" child. The glow on the unlocked-car panel
    // looks that child up by name, so that panel needs a non-empty title.
    if (!title.empty())
        ui::Label(go, "Title", title, ui::Rect::Anchored(0.5f, 1.0f, 0, -140, 800, 60), 40,
                  ui::colors::Accent);
    return go;
}

// The garage's own top bar: balances (shown while the shop runs) and the way back to the menu. Returns
// what shows the back button, for the screens to say over which of them it stands.
ShowWhileActive* BuildTopBar(Build& b, GameObject* root) {
    Manu_Handler* m = b.menu;
    GaragePanels& g = b.garage;
    // The bar is 96 high with its centre 48 below the top edge, so it covers 0 to 96. A garage
    // title, centred 140 down and 60 high, starts at 110 and stays clear of it.
    Image* bar = ui::Panel(root, "GarageTopBar", ui::Rect{{0, 1}, {1, 1}, {0, -48}, {0, 96}},
                           Color(0.09f, 0.11f, 0.17f, 0.97f));
    auto* cash = bar->gameObject()->AddComponent<ShowCash>();
    ui::Panel(bar->gameObject(), "GarageCashIcon", ui::Rect::Anchored(0.5f, 0.5f, -260, 0, 40, 40),
              Color::White())
        ->sprite = menu_art::CashIcon();
    cash->cash_txt =
        ui::Label(bar->gameObject(), "GarageCash", "", ui::Rect::Anchored(0.5f, 0.5f, -170, 0, 130, 48), 30,
                  ui::colors::TextLight, TextAnchor::MiddleLeft);
    ui::Panel(bar->gameObject(), "GarageDiamondIcon", ui::Rect::Anchored(0.5f, 0.5f, -40, 0, 40, 40),
              Color::White())
        ->sprite = menu_art::DiamondIcon();
    cash->diamond_txt =
        ui::Label(bar->gameObject(), "GarageDiamond", "", ui::Rect::Anchored(0.5f, 0.5f, 50, 0, 130, 48), 30,
                  ui::colors::TextLight, TextAnchor::MiddleLeft);
    Button* back = ui::Button(bar->gameObject(), "Garage_Back_Btn", "BACK",
                              ui::Rect::Anchored(0.0f, 0.5f, 110, 0, 180, 64), ui::colors::ButtonDark);
    OnClick(back, m, &Manu_Handler::Garage_Back_Btn);
    // Just the target is known here. The source and the exceptions are panels that do not exist
    // yet, so BuildScreens has to complete this component.
    auto* oneBack = bar->gameObject()->AddComponent<ShowWhileActive>();
    oneBack->target = back->gameObject();
    GameObject* closing = ui::Node(bar->gameObject(), "GarageTopBarToDisbale", ui::Rect::Stretch());
    Tween::Scale(closing, Vec3(1.0f), Vec3(1.0f, 0.0f, 1.0f), 0.2f);
    closing->SetActive(false);
    g.GarageTopBarToDisbale = closing;
    return oneBack;
}

// The empty screens the garage fills in.
void BuildScreens(Build& b, GameObject* root, ShowWhileActive* oneBack) {
    Manu_Handler* m = b.menu;
    GaragePanels& g = b.garage;
    GameObject* list = GarageScreen(root, "GarageMainPanel", "GARAGE");
    g.GarageMainPanel = list;
    oneBack->source = list;
    ui::Label(list, "CarsCaption", "CARS OWNED", ui::Rect::Anchored(0.5f, 0.0f, -40, 60, 220, 40), 24,
              ui::colors::TextDim);
    m->anim = ui::Label(list, "anim", "1", ui::Rect::Anchored(0.5f, 0.0f, 100, 60, 60, 40), 28,
                        ui::colors::TextLight);
    GameObject* anim = GarageScreen(root, "MainGarageAnim", "");
    Tween::Scale(anim, Vec3(0.95f), Vec3(1.0f), 0.25f);
    g.MainGarageAnim = anim;

    // A child of the list rather than of the root, so it also disappears whenever the list is
    // hidden.
    g.ToBeDisableDuringUpgrades = GarageScreen(list, "ToBeDisableDuringUpgrades", "");
    g.MoreInfoScreen = GarageScreen(root, "MoreInfoScreen", "CAR INFO");
    g.UpGradesPanel = GarageScreen(root, "UpGradesPanel", "UPGRADES");
    g.VehicleInspectPanel = GarageScreen(root, "VehicleInspectPanel", "");
    // Assigned after these three panels are created, since the list takes the pointers as they
    // stand at this moment.
    oneBack->unless = {g.MoreInfoScreen, g.UpGradesPanel, g.VehicleInspectPanel};
    g.VehicleUnlockedPanel = GarageScreen(root, "VehicleUnlockedPanel", "CAR UNLOCKED!");
    // The new car's title glows through the menu's accent colours while the panel is up.
    auto* glow = g.VehicleUnlockedPanel->AddComponent<ColorLerp_WithTime>();
    glow->lerpTime = 0.8f;
    glow->Colors = {ui::colors::Accent, ui::colors::Good, ui::colors::TextLight};
    glow->ToChangeColors.emplace_back(
        g.VehicleUnlockedPanel->transform().Find("Title")->gameObject()->GetComponent<Text>());
    g.CustomizationPanel = GarageScreen(root, "CustomizationPanel", "CUSTOMIZE");
    g.Paint_CustomizePanel = GarageScreen(root, "Paint_CustomizePanel", "PAINT");
    g.Vinyl_CustomizePanel = GarageScreen(root, "Vinyl_CustomizePanel", "VINYLS");
    g.Tire_CustomizePanel = GarageScreen(root, "Tire_CustomizePanel", "TIRES");
    g.Rims_CustomizePanel = GarageScreen(root, "Rims_CustomizePanel", "RIMS");
    g.Spoiler_CustomizePanel = GarageScreen(root, "Spoiler_CustomizePanel", "SPOILERS");
    g.Skooper_CustomizePanel = GarageScreen(root, "Skooper_CustomizePanel", "SCOOPS");
    g.Smoke_CustomizePanel = GarageScreen(root, "Smoke_CustomizePanel", "SMOKE");
}

// The black fade between garage screens removes itself when it ends.
void BuildBlackout(Build& b) {
    GaragePanels& g = b.garage;
    Image* blackout = ui::Panel(b.fades, "BlackoutAnim", ui::Rect::Stretch(), Color(0, 0, 0, 1));
    // The black panel covers the whole canvas, so it must not catch clicks meant for the screens
    // beneath it.
    blackout->raycastTarget = false;
    Tween* fade = Tween::Fade(blackout->gameObject(), 1.0f, 0.0f, 0.35f);
    auto* ender = blackout->gameObject()->AddComponent<Anim_Blackout>();
    Ref<Anim_Blackout> enderRef(ender);
    fade->onComplete.Add([enderRef] {
        if (enderRef) enderRef->DisableObject();
    });
    // Hidden last, once the tween and its handler are attached. It lives on the fade canvas, so
    // hiding the garage root does not hide it.
    blackout->gameObject()->SetActive(false);
    g.BlackoutAnim = blackout->gameObject();
}
}  // namespace

void BuildGarageScreens(Build& b) {
    GaragePanels& g = b.garage;
    // The two callbacks are stored in GaragePanels and can run after the build data is gone, so
    // they capture a reference to the controller and not the Build argument.
    Ref<Manu_Handler> menu(b.menu);
    g.zoom = [menu](float fov) {
        if (menu) menu->ApplyFOVSettings(fov);
    };
    g.playAnimations = [menu](GameObject* parent) {
        if (menu) menu->PlayAnimations(parent);
    };
    GameObject* root = ui::Node(b.canvas, "GarageScreens", ui::Rect::Stretch());
    g.GarageScreens = root;

    // The bar is created while the argument is evaluated, before the body of BuildScreens starts,
    // so it comes first among the root's children and the screens are drawn after it.
    BuildScreens(b, root, BuildTopBar(b, root));
    root->SetActive(false);
    BuildBlackout(b);
}

}  // namespace scenes::main_menu
