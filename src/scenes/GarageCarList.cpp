/*
 * Fills the garage's empty panels with their contents: the car column, the car panel with price
 * and stats, the tuning row, the information card, the inspect view and the unlock banner. The
 * widgets are stored in the fields of the selection, shop and information components, which write
 * the texts and switch the buttons later. Buttons lead the other way, calling those components
 * through references that are tested at each press. Both entry functions take their panels from
 * the garage handler, so that handler and its panels must exist first.
 */
#include "garage/DoorsHandler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/VehicleComplete_info.h"
#include "garage/VehicleSelection.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Tween.h"
#include "scenes/GarageScreensParts.h"
#include "shell/Manu_Handler.h"
#include "shell/OnFillAmountComplete.h"

using namespace platform;

namespace scenes::garage_screens {

namespace {
// A stat bar: caption, slider 0..100 and its percentage label.
void StatBar(GameObject* parent, const std::string& name, const std::string& caption, float y,
             Ref<Slider>& bar, Ref<Text>& label) {
    ui::Label(parent, name + "Caption", caption, ui::Rect::Anchored(0, 1, 110, y, 180, 36), 22,
              ui::colors::TextDim, TextAnchor::MiddleLeft);
    Slider* s = ui::Slider(parent, name, ui::Rect::Anchored(0, 1, 290, y, 200, 18), 0, 100, 0);
    // The slider serves as a gauge here, so the player must not be able to drag it.
    s->interactable = false;
    // Bar and label go back through the reference parameters, straight into the selection's
    // fields.
    bar = s;
    label = ui::Label(parent, name + "_Txt", "0%", ui::Rect::Anchored(0, 1, 430, y, 80, 36), 22);
}

// The car list down the left edge, one button per car with its icon and tick.
void BuildCarColumn(GameObject* hideable, int carCount, VehicleSelection* vs, Garage_Customization* shop) {
    Ref<VehicleSelection> sel(vs);
    Ref<Garage_Customization> gc(shop);
    GameObject* column = ui::Panel(hideable, "CarList", ui::Rect{{0, 0}, {0, 1}, {110, -20}, {180, -260}},
                                   Color(0, 0, 0, 0.4f))
                             ->gameObject();
    // The shared instance may not be set yet while the scene is being built, so the container is
    // then looked for on the catalogue object. If neither is found the buttons are still made,
    // just without car pictures.
    auto* visuals = Vehicles_Data_Container::instance;
    GameObject* catalogue = GameObject::Find("GarageCatalogue");
    if (!visuals && catalogue) visuals = catalogue->GetComponent<Vehicles_Data_Container>();
    for (int i = 0; i < carCount; ++i) {
        // Rows are 57 apart and 52 high, leaving a gap of 5: car 0 sits at -34, car 1 at -91 and
        // car 2 at -148.
        Button* btn =
            ui::Button(column, "Car_" + std::to_string(i), "",
                       ui::Rect::Anchored(0.5f, 1, 0, -34.0f - i * 57.0f, 130, 52), ui::colors::ButtonDark);
        Image* icon = ui::Panel(btn->gameObject(), "Icon", ui::Rect::Stretch(8), Color::White());
        icon->raycastTarget = false;
        // The car count and the list of visuals come from different places, so the index is
        // checked; a car beyond the list keeps a plain icon.
        if (visuals && i < static_cast<int>(visuals->vehicle.size()))
            icon->sprite = visuals->vehicle[static_cast<size_t>(i)].icon_PNG;
        Image* tick = ui::Panel(btn->gameObject(), "Tick", ui::Rect::Anchored(1, 1, -12, -12, 22, 22),
                                ui::colors::Good);
        tick->gameObject()->SetActive(false);
        // Ticks are added in car order, so that a tick's place in the list is the car index given
        // to ApplyVehicleButtonTick. Adding one elsewhere would shift the marks.
        shop->VehicleButtonTicks.emplace_back(tick->gameObject());
        // The loop index is captured by value, so each button keeps its own car. Selecting comes
        // first and the tick follows it.
        Bind(btn, [sel, gc, i] {
            if (sel) sel->SelectVehicle(i);
            if (gc) gc->ApplyVehicleButtonTick(i);
        });
    }
}

// Under the title a gauge fills as the new car is handed over; CONTINUE (above the inspect view's door
// buttons, which the unlock shows with it) comes up once the gauge is full, so the moment is seen.
void BuildUnlockedPanel(GameObject* unlocked, const Ref<GarageMenu_Handler>& gm) {
    // Made before the gauge because the gauge's gate needs this button as its target.
    Button* next = ui::Button(unlocked, "UnlockedContinue_Btn", "CONTINUE",
                              ui::Rect::Anchored(0.5f, 0, 0, 240, 260, 70), ui::colors::Good);
    Bind(next, [gm] {
        if (gm) gm->InspectVehicleBack_Btn();
    });
    Image* track =
        ui::Panel(unlocked, "UnlockGauge", ui::Rect::Anchored(0.5f, 1, 0, -195, 440, 18), ui::colors::Panel);
    track->raycastTarget = false;
    Image* fill = ui::Panel(track->gameObject(), "UnlockFill", ui::Rect::Stretch(3), ui::colors::Good);
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Starts empty, so no full bar flashes up before the sweep begins.
    fill->fillAmount = 0;
    Tween* sweep = Tween::Fill(fill->gameObject(), 0, 1, 1.0f);  // again each time the panel shows
    // The gate ties CONTINUE to the sweep: the start of the tween calls one of its functions and
    // the end calls the other, one second later. Since the sweep runs again at each showing, both
    // have to be connected, or the button would still be up from the time before.
    auto* gate = fill->gameObject()->AddComponent<OnFillAmountComplete>();
    gate->TargetObject = next->gameObject();
    Ref<OnFillAmountComplete> g(gate);
    sweep->onStart.Add([g] {
        if (g) g->OnFillAmountStart_Function();
    });
    sweep->onComplete.Add([g] {
        if (g) g->OnFillAmountComplete_Function();
    });
}

// The car panel on the right: name, class, status, price, stats and the buy / watch / select buttons.
void BuildCarPanel(GameObject* hideable, Manu_Handler* m, VehicleSelection* vs, Garage_Customization* shop) {
    // Creates the widgets empty and leaves it to the selection and the shop to fill them for the
    // current car. Several of them share the same space, so their visibility has to be switched by
    // the car's state.
    Ref<VehicleSelection> sel(vs);
    GameObject* panel =
        ui::Panel(hideable, "CarPanel", ui::Rect{{1, 0.5f}, {1, 0.5f}, {-260, 40}, {480, 420}})->gameObject();
    vs->NameText = ui::Label(panel, "NameText", "", ui::Rect::Anchored(0.5f, 1, 0, -40, 440, 50), 34,
                             ui::colors::Accent);
    vs->ClassText = ui::Label(panel, "ClassText", "", ui::Rect::Anchored(0, 1, 170, -90, 300, 36), 24,
                              ui::colors::TextLight, TextAnchor::MiddleLeft);
    shop->StarIcon =
        ui::Panel(panel, "StarIcon", ui::Rect::Anchored(1, 1, -90, -90, 120, 40), Color::White());
    shop->VehicleIcon =
        ui::Panel(panel, "VehicleIcon", ui::Rect::Anchored(0, 1, 60, -40, 80, 50), Color::White());
    vs->StatusText = ui::Label(panel, "StatusText", "", ui::Rect::Anchored(0, 1, 170, -130, 300, 36), 24,
                               ui::colors::TextLight, TextAnchor::MiddleLeft);
    vs->PriceText = ui::Label(panel, "PriceText", "", ui::Rect::Anchored(0, 1, 210, -170, 300, 36), 26,
                              ui::colors::Accent, TextAnchor::MiddleLeft);
    garage_screens::CurrencyIcon(vs->PriceText.get(), true);  // cars are bought with diamonds
    // Lies in the same row as the price, at -170, so the two would overlap if both were shown.
    vs->OwnedText = ui::Label(panel, "OwnedText", "Owned", ui::Rect::Anchored(0, 1, 170, -170, 300, 36), 26,
                              ui::colors::Good, TextAnchor::MiddleLeft);
    // The three bars stand 45 apart below the price row. Each call also sets the two fields, bar
    // and label, that the selection fills in.
    StatBar(panel, "Speed", "SPEED", -220, vs->Speed, vs->speedValue_Txt);
    StatBar(panel, "Acceleration", "ACCELERATION", -265, vs->Acceleration, vs->AccelerationValue_Txt);
    StatBar(panel, "Handling", "HANDLING", -310, vs->Handling, vs->HandlingValue_Txt);

    Button* buy =
        ui::Button(panel, "buyBtn", "BUY", ui::Rect::Anchored(0.25f, 0, 0, 50, 200, 64), ui::colors::Good);
    Bind(buy, [sel] {
        if (sel) sel->UnlockVehicle();
    });
    vs->buyBtn = buy->gameObject();
    Button* video = ui::Button(panel, "rewardedCarBtn", "", ui::Rect::Anchored(0.75f, 0, 0, 50, 200, 64),
                               ui::colors::Accent);
    // The button's own caption is empty because it carries two lines, this one at the top and the
    // count of videos at the bottom.
    ui::Label(video->gameObject(), "Caption", "WATCH", ui::Rect::Anchored(0.5f, 1, 0, -18, 180, 28), 20);
    vs->adsToWatchText = ui::Label(video->gameObject(), "adsToWatchText", "0/0",
                                   ui::Rect::Anchored(0.5f, 0, 0, 18, 180, 30), 24);
    Bind(video, [sel] {
        if (sel) sel->WatchVideosToUnlockCar();
    });
    vs->rewardedCarBtn = video->gameObject();
    // Uses the space of the two buttons before it. In a panel 480 wide it spans 130 to 350, while
    // BUY spans 20 to 220 and WATCH 260 to 460, so it cannot be shown together with them.
    Button* select = ui::Button(panel, "SelectBtn", "SELECT", ui::Rect::Anchored(0.5f, 0, 0, 50, 220, 64));
    Ref<Manu_Handler> menu(m);
    // Choosing a car is the same step as leaving the garage; the selection itself was already made
    // in the car column.
    Bind(select, [menu] {
        if (menu) menu->Garage_Back_Btn();
    });
    vs->SelectBtn = select->gameObject();
}

// The tuning entry, for owned cars: customise, upgrade, inspect and information.
void BuildTuneEntry(GameObject* hideable, VehicleSelection* vs, GarageMenu_Handler* g) {
    // The row is stored in the selection's TuneButton field, so that component can show or hide
    // all four buttons at once.
    Ref<GarageMenu_Handler> gm(g);
    GameObject* tune = ui::Node(hideable, "TuneButton", ui::Rect{{0, 0}, {1, 0}, {70, 140}, {-300, 100}});
    // Does not run by itself when the row is enabled, so whoever wants the small pop has to start
    // the tween.
    Tween::Scale(tune, Vec3(0.8f), Vec3(1.0f), 0.25f)->playOnEnable = false;
    vs->TuneButton = tune;
    // Each entry pairs a caption with a member function, so another button needs just one more row
    // here. The spacing below is laid out for four.
    const struct {
        const char* name;
        const char* label;
        void (GarageMenu_Handler::*handler)();
    } entries[] = {{"Customization_Btn", "CUSTOMIZE", &GarageMenu_Handler::Customization_Btn},
                   {"UpGrades_Btn", "UPGRADES", &GarageMenu_Handler::UpGrades_Btn},
                   {"InspectVehicle_Btn", "INSPECT", &GarageMenu_Handler::InspectVehicle_Btn},
                   {"VehicleMoreInfo_Btn", "INFO", &GarageMenu_Handler::VehicleMoreInfo_Btn}};
    // Steps of 260 give -390, -130, 130 and 390, which is centred on the row; buttons 220 wide
    // leave gaps of 40.
    float x = -390;
    for (const auto& e : entries) {
        // The member pointer is copied out for the callback, because the table is a local that is
        // gone once this function returns.
        auto handler = e.handler;
        Bind(ui::Button(tune, e.name, e.label, ui::Rect::Anchored(0.5f, 0.5f, x, 0, 220, 70)), [gm, handler] {
            if (gm) (gm.get()->*handler)();
        });
        x += 260;
    }
}

}  // namespace

// Places the column, the car panel and the tuning row under one object, so they disappear together
// during upgrades. Where no such object is set, they go straight onto the main garage panel, which
// must then exist.
void BuildCarList(Build& b) {
    GameObject* list = b.garage->panels.GarageMainPanel.get();
    GameObject* hideable =
        b.garage->panels.ToBeDisableDuringUpgrades ? b.garage->panels.ToBeDisableDuringUpgrades.get() : list;
    BuildCarColumn(hideable, b.carCount, b.selection, b.shop);
    BuildCarPanel(hideable, b.menu, b.selection, b.shop);
    BuildTuneEntry(hideable, b.selection, b.garage);
}

// Fills three optional panels and skips those that are not set. The overlays are moved to their
// new parent before their contents are added.
void BuildInfoAndInspect(Build& b) {
    VehicleComplete_info* info = b.info;
    Ref<GarageMenu_Handler> gm(b.garage);
    if (GameObject* screen = b.garage->panels.MoreInfoScreen.get()) {
        GameObject* card = ui::Panel(screen, "InfoCard", ui::Rect::Centered(0, -10, 760, 440))->gameObject();
        info->vehicle_icon =
            ui::Panel(card, "vehicle_icon", ui::Rect::Anchored(0, 1, 110, -110, 160, 160), Color::White());
        info->stars_icon =
            ui::Panel(card, "stars_icon", ui::Rect::Anchored(0, 1, 110, -230, 150, 50), Color::White());
        // The information lines differ in name, height and size alone, so this small helper keeps
        // their left edge and style the same.
        auto line = [&](const char* name, float y, int size) {
            return ui::Label(card, name, "", ui::Rect::Anchored(0, 1, 470, y, 440, 44), size,
                             ui::colors::TextLight, TextAnchor::MiddleLeft);
        };
        info->name_Txt = line("name_Txt", -50, 34);
        info->maker_Text = line("maker_Text", -105, 26);
        info->classType_Txt = line("classType_Txt", -155, 26);
        info->topSpeed_Txt = line("topSpeed_Txt", -205, 26);
        info->maxTorque_Txt = line("maxTorque_Txt", -255, 26);
        info->transmissionType_Txt = line("transmissionType_Txt", -305, 26);
        info->mileage_Txt = line("mileage_Txt", -355, 26);
        Bind(ui::Button(screen, "VehicleMoreInfoBack_Btn", "BACK", ui::Rect::Anchored(0, 0, 130, 60, 200, 64),
                        ui::colors::ButtonDark),
             [gm] {
                 if (gm) gm->VehicleMoreInfoBack_Btn();
             });
    }
    // Inspecting hides the garage screens, so the inspect view and the unlock banner sit beside them.
    Transform* canvas =
        b.garage->panels.GarageScreens ? b.garage->panels.GarageScreens->transform().parent() : nullptr;
    // Moves the overlays up to the parent of the garage screens, so hiding those screens does not
    // hide them too. Passing false keeps their local placement, so they are laid out against the
    // new parent. Without garage screens there is no parent to take and they stay where they are.
    for (GameObject* overlay :
         {b.garage->panels.VehicleInspectPanel.get(), b.garage->panels.VehicleUnlockedPanel.get()})
        if (overlay && canvas) overlay->transform().SetParent(canvas, false);
    if (GameObject* inspect = b.garage->panels.VehicleInspectPanel.get()) {
        Bind(ui::Button(inspect, "InspectVehicleBack_Btn", "BACK",
                        ui::Rect::Anchored(0, 1, 130, -150, 200, 64), ui::colors::ButtonDark),
             [gm] {
                 if (gm) gm->InspectVehicleBack_Btn();
             });
        // Sits on the garage's own object rather than on the inspect panel, so hiding the panel
        // does not switch it off. It is created just when there is an inspect panel to hold its
        // buttons.
        auto* doors = b.garage->gameObject()->AddComponent<DoorsHandler>();
        doors->vehicleSelection = b.selection;
        Ref<DoorsHandler> d(doors);
        const struct {
            const char* name;
            const char* label;
            void (DoorsHandler::*op)();
        } buttons[] = {{"LeftDoorBtn", "LEFT DOOR", &DoorsHandler::LeftDoorBtn},
                       {"RightDoorBtn", "RIGHT DOOR", &DoorsHandler::RightDoorBtn},
                       {"HoodBtn", "HOOD", &DoorsHandler::HoodBtn},
                       {"TrunkBtn", "TRUNK", &DoorsHandler::TrunkBtn}};
        // The same four-button spacing as the tuning row, from -390 to 390 in steps of 260.
        float x = -390;
        for (const auto& e : buttons) {
            auto op = e.op;
            Bind(ui::Button(inspect, e.name, e.label, ui::Rect::Anchored(0.5f, 0, x, 130, 220, 60),
                            ui::colors::ButtonDark),
                 [d, op] {
                     if (d) (d.get()->*op)();
                 });
            x += 260;
        }
        // Comes after the door handler is set up, because the markers receive a reference to it
        // just as the buttons do.
        BuildDoorMarkers(b, inspect, d);
    }
    if (GameObject* unlocked = b.garage->panels.VehicleUnlockedPanel.get()) BuildUnlockedPanel(unlocked, gm);
}

}  // namespace scenes::garage_screens
