/*
 * Puts the garage's controllers on one object, runs the builders that fill the screens, and ties
 * the menu's buttons and garage events to those controllers. A Build value on the stack carries
 * controllers, prices and counts from one builder to the next, so their order matters. Prices come
 * from a JSON file, with built-in values where it gives nothing usable. Small helpers make the
 * rows, item buttons and price labels the shop panels share. Callbacks hold Refs, since Build is
 * gone by the time they run.
 */
#include "scenes/GarageScreens.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuArt.h"

#include <climits>

#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/Data_Handler.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/GarageResources.h"
#include "garage/Garage_Customization.h"
#include "garage/Upgrades_Manager.h"
#include "garage/VehicleComplete_info.h"
#include "garage/VehicleSelection.h"
#include "platform/ContentReader.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "scenes/GarageScreensParts.h"
#include "shell/Manu_Handler.h"

using namespace platform;

namespace scenes {

namespace garage_screens {

// Starts from the struct's defaults and overwrites only what reads well, so the caller gets a full
// set of prices even when the file can't be opened.
ShopSettings ShopSettings::Load(const std::string& file) {
    ShopSettings s;
    ContentReader r(file);
    ContentReader::Json j;
    if (!r.Open(j)) {
        Log::Error(r.error() + "; using the built-in prices");
        return s;
    }
    // Every list is optional; one with a bad entry keeps its built-in values and the rest still load.
    auto list = [&r](const ContentReader::Json& obj, const std::string& path, const char* key,
                     std::vector<std::int32_t>& out) {
        const ContentReader::Json* arr = r.Array(obj, path, key, false);
        if (!arr) return;
        // Values gather here and reach out only after the last one has passed, so [100, -5, 300]
        // changes nothing instead of leaving 100 behind. An empty array passes and does replace
        // the built-in list.
        std::vector<std::int32_t> values(arr->size());
        for (size_t i = 0; i < arr->size(); ++i) {
            int v = 0;
            if (!r.IntValue((*arr)[i], ContentReader::Item(ContentReader::Join(path, key), i), v, 0,
                            INT32_MAX))
                return;
            values[i] = v;
        }
        out = values;
    };
    list(j, "", "rewardedCarsIndex", s.rewardedCarsIndex);
    int vinyl = s.vinylPrice;
    if (r.Int(j, "", "vinylPrice", vinyl, 0, INT32_MAX, false)) s.vinylPrice = vinyl;
    list(j, "", "rimPrices", s.rimPrices);
    list(j, "", "tyrePrices", s.tyrePrices);
    list(j, "", "widthPrices", s.widthPrices);
    list(j, "", "spoilerPrices", s.spoilerPrices);
    list(j, "", "scoopPrices", s.scoopPrices);
    if (const ContentReader::Json* up = r.Object(j, "", "upgradePrices", false)) {
        list(*up, "upgradePrices", "speed", s.speedPrices);
        list(*up, "upgradePrices", "acceleration", s.accelerationPrices);
        list(*up, "upgradePrices", "handling", s.handlingPrices);
    }
    if (!r.ok()) Log::Error(r.error() + "; that entry keeps its built-in prices");
    // The tyre width slider has four levels, so a short list is padded with its last price: {0,
    // 400} becomes {0, 400, 400, 400}, and an empty list becomes four zeros.
    while (s.widthPrices.size() < 4)
        s.widthPrices.push_back(s.widthPrices.empty() ? 0 : s.widthPrices.back());
    return s;
}

std::int32_t ShopSettings::At(const std::vector<std::int32_t>& prices, size_t index) {
    // Has to leave first, because size() - 1 would wrap round on an unsigned zero. Otherwise the
    // index is held at the last entry: with {10, 20, 30, 40}, index 6 becomes 3 and gives 40.
    if (prices.empty()) return 0;
    return prices[std::min(index, prices.size() - 1)];
}

// Adds fn beside any handlers the button already has, so binding twice makes both run on a press.
// Returns the same button so that creating and binding fit in one expression.
Button* Bind(Button* b, std::function<void()> fn) {
    b->onClick.Add(std::move(fn));
    return b;
}

GameObject* ItemRow(GameObject* panel, const std::string& name, float y) {
    GameObject* row =
        ui::Panel(panel, name, ui::Rect{{0, 0}, {1, 0}, {0, y}, {-80, 150}}, Color(0, 0, 0, 0.45f))
            ->gameObject();
    return row;
}

Button* ItemButton(GameObject* row, const std::string& name, const std::string& caption, const Color& swatch,
                   int slot, Image** tick, SpritePtr picture) {
    // Slots are 120 apart and buttons 104 wide, leaving 16 between neighbours: slot 0 is at 90,
    // slot 3 at 450.
    const float x = 90.0f + slot * 120.0f;
    Button* b = ui::Button(row, name, caption, ui::Rect::Anchored(0, 0.5f, x, 0, 104, 104), swatch, 18);
    if (picture) {
        Image* p = ui::Panel(b->gameObject(), "Picture", ui::Rect::Anchored(0.5f, 0.5f, 0, 0, 88, 88),
                             Color::White());
        p->sprite = std::move(picture);
        p->raycastTarget = false;
    }
    Image* t =
        ui::Panel(b->gameObject(), "Tick", ui::Rect::Anchored(1, 1, -14, -14, 26, 26), ui::colors::Good);
    t->raycastTarget = false;
    t->gameObject()->SetActive(false);
    if (tick) *tick = t;
    return b;
}

void CurrencyIcon(Text* price, bool diamonds) {
    Image* icon = ui::Panel(price->gameObject(), price->gameObject()->name + "_Icon",
                            ui::Rect::Anchored(0, 0.5f, -20, 0, 30, 30), Color::White());
    icon->sprite = diamonds ? menu_art::DiamondIcon() : menu_art::CashIcon();
    icon->raycastTarget = false;
}

// Only the number's text is returned. Its icon is a child and hides with it, while the plate and
// caption belong to the panel and stay.
Text* PriceLabel(GameObject* panel, const std::string& name, float x, float y) {
    // A plate like the item strip's, so the price reads over the car behind it.
    ui::Panel(panel, name + "Plate", ui::Rect::Anchored(1, 0, x - 20, y, 280, 52), Color(0, 0, 0, 0.45f))
        ->raycastTarget = false;
    ui::Label(panel, name + "Caption", "PRICE", ui::Rect::Anchored(1, 0, x - 100, y, 100, 40), 22,
              ui::colors::TextDim);
    Text* t =
        ui::Label(panel, name, "0", ui::Rect::Anchored(1, 0, x + 40, y, 120, 44), 30, ui::colors::Accent);
    CurrencyIcon(t, false);  // everything in the shop is paid in cash
    Tween* pulse = Tween::Scale(t->gameObject(), Vec3(1.25f), Vec3(1.0f), 0.2f);
    pulse->playOnEnable = false;
    return t;
}

}  // namespace garage_screens

void BuildGarageContents(Manu_Handler* menu, const GaragePanels& panels) {
    using namespace garage_screens;
    if (!menu || !panels.GarageScreens) {
        Log::Error("Garage screens: the menu has no garage screen root");
        return;
    }
    // Checked before anything is created, so a failure here leaves no half-built garage behind.
    if (!EnsureCatalogue()) return;

    Build b;
    b.menu = menu;
    b.settings = ShopSettings::Load(ContentReader::ContentDir() + "/shop/garage_shop.json");
    GameObject* controllers = GameObject::Create("GarageControllers");
    b.garage = controllers->AddComponent<GarageMenu_Handler>();
    b.garage->panels = panels;
    b.shop = controllers->AddComponent<Garage_Customization>();
    b.data = controllers->AddComponent<Data_Handler>();
    b.upgrades = controllers->AddComponent<Upgrades_Manager>();
    b.info = controllers->AddComponent<VehicleComplete_info>();
    // The showroom controller goes last: its first frame shows a car, which needs the others in place.
    b.selection = controllers->AddComponent<VehicleSelection>();

    // BuildCustomization sizes its lists from the counts in b, which start at zero, and from the
    // shop's tyre textures, so these must be filled in by the time it runs.
    BuildShowroom(b);
    BuildCarList(b);
    BuildInfoAndInspect(b);
    BuildCustomization(b);
    BuildUpgrades(b);

    if (Transform* canvas = panels.GarageScreens->transform().parent())
        if (Transform* backdrop = canvas->Find("Background")) b.garage->menuBackdrop = backdrop->gameObject();
    // The menu background's fly-through belongs to the shop: it stops while settings or the exit prompt
    // cover the view and starts again when they close.
    Ref<Garage_Customization> shop(b.shop);
    const struct {
        const char* button;
        bool play;
    } flights[] = {{"Settings_Btn", false}, {"Exit_Btn", false}, {"Settings_Back", true}, {"Exit_No", true}};
    // The search covers inactive objects too, since these buttons may sit on screens that are
    // hidden now. A name that isn't found is skipped.
    for (const auto& f : flights)
        if (GameObject* go = Engine::Get().FindIncludingInactive(f.button))
            if (auto* btn = go->GetComponent<Button>()) {
                const bool play = f.play;
                btn->onClick.Add([shop, play] {
                    if (!shop) return;
                    if (play)
                        shop->PlayCamAnimation();
                    else
                        shop->StopCamAnimation();
                });
            }
    // Settings open over the main view: the garage's screens are put away.
    Ref<GarageMenu_Handler> garage(b.garage);
    // A second handler on Settings_Btn, beside the one from the table above: one press both stops
    // the fly-through and hides the garage screens.
    if (GameObject* go = Engine::Get().FindIncludingInactive("Settings_Btn"))
        if (auto* btn = go->GetComponent<Button>())
            btn->onClick.Add([garage] {
                if (garage && garage->panels.GarageScreens) garage->panels.GarageScreens->SetActive(false);
            });
    // The menu says when the garage opens and closes; the garage runs its half.
    menu->onGarageOpened.Add([garage, shop] {
        if (garage) garage->GarageEntered();
        if (shop) shop->ApplyDefaultVehicleButtonTick();
    });
    // Back from the customisation or the inspect view, the car list ticks the car on show again.
    for (const char* back : {"CustomizationBack_Btn", "InspectVehicleBack_Btn"})
        if (GameObject* go = Engine::Get().FindIncludingInactive(back))
            if (auto* btn = go->GetComponent<Button>())
                btn->onClick.Add([shop] {
                    // CustomizationBack_Btn is made by BuildCustomization, so this lookup depends
                    // on the builders having run. The tick handler joins the one the button was
                    // made with.
                    if (shop) shop->ApplyDefaultVehicleButtonTick();
                });
    menu->onGarageClosed.Add([garage] {
        if (garage) garage->GarageLeft();
    });
}

}  // namespace scenes
