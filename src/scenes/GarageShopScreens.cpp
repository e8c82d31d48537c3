/*
 * Fills the customisation shop: a menu of sections, and in the section panels strips of item
 * buttons, a price label and buttons to buy an item, get it through a video or remove it. Item
 * buttons carry a component with their index or paint type, and presses on the action buttons go
 * to Data_Handler or GarageMenu_Handler. Ticks, price texts and action buttons are handed to
 * Garage_Customization and GarageMenu_Handler, which hold them from then on. A tick's place in its
 * list equals its item's index, so the strips are built in index order and only once.
 */
#include "garage/ApplyBodyPaint.h"
#include "garage/ApplyBodyVisuals.h"
#include "garage/ApplyRimPaint.h"
#include "garage/ApplySkoopers.h"
#include "garage/ApplySpoiler.h"
#include "garage/ApplyTire.h"
#include "garage/ApplyTireWidth.h"
#include "garage/ApplyWheels.h"
#include "garage/Data_Handler.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/PaintType.h"
#include "scenes/GarageScreensParts.h"
#include "scenes/ShopArt.h"

using namespace platform;

namespace scenes::garage_screens {

namespace {
using GM = GarageMenu_Handler;
using DH = Data_Handler;

// A button bound to a handler of the garage menu or the shop, skipped once the target is gone.
template <typename T>
Button* Action(GameObject* parent, const std::string& name, const std::string& label, const ui::Rect& rect,
               T* target, void (T::*op)(), const Color& colour = ui::colors::Button) {
    // The callback holds a Ref instead of the raw target, so a press after the controller is
    // destroyed does nothing. T is deduced from target and op together, so both have to name the
    // same class.
    Ref<T> ref(target);
    return Bind(ui::Button(parent, name, label, rect, colour), [ref, op] {
        if (ref) (ref.get()->*op)();
    });
}

// The save and video buttons over the right end of the item strip; both start hidden.
GameObject* SaveButton(GameObject* panel, const std::string& name, DH* data, void (DH::*op)(),
                       float x = -130) {
    // The press goes to Data_Handler, while the callers store the returned object in a
    // GarageMenu_Handler field, through which the button can be shown later.
    GameObject* b =
        Action(panel, name, "BUY", ui::Rect::Anchored(1, 0, x, 300, 200, 64), data, op, ui::colors::Good)
            ->gameObject();
    b->SetActive(false);
    return b;
}
// Sits to the left of the buy button. The spoiler and scoop panels have no video button and put
// REMOVE at this same position.
GameObject* VideoButton(GameObject* panel, const std::string& name, DH* data, void (DH::*op)()) {
    GameObject* b = Action(panel, name, "FREE (VIDEO)", ui::Rect::Anchored(1, 0, -350, 300, 220, 64), data,
                           op, ui::colors::Accent)
                        ->gameObject();
    b->SetActive(false);
    return b;
}

// Gives the colour for a paint number, taking the catalogue from the handler's instance or, if
// that has no data yet, from the GarageCatalogue object in the scene. A number without a value, or
// a value that can't be read as a colour, gives white, so a button is still drawn.
Color Swatch(int number) {
    const GarageData* g =
        Data_Info_Handler::instance ? Data_Info_Handler::instance->garageData.get() : nullptr;
    if (!g) {
        if (GameObject* c = GameObject::Find("GarageCatalogue"))
            if (auto* info = c->GetComponent<Data_Info_Handler>()) g = info->garageData.get();
    }
    const std::string* value = g ? g->ColorValue(number) : nullptr;
    if (!value) return Color::White();
    return Data_Info_Handler::GetColorFromString(*value).value_or(Color::White());
}

// The catalogue's wheel model behind rim button i, for its picture.
const WheelModel* RimModel(int i) {
    // Finds the catalogue the same way as Swatch. No catalogue or an index outside the wheel list
    // gives null, which RimsPanel answers with a caption instead of a picture. The pointer is
    // borrowed from the catalogue, so the caller must not free it.
    const GarageData* g =
        Data_Info_Handler::instance ? Data_Info_Handler::instance->garageData.get() : nullptr;
    if (!g) {
        if (GameObject* c = GameObject::Find("GarageCatalogue"))
            if (auto* info = c->GetComponent<Data_Info_Handler>()) g = info->garageData.get();
    }
    if (!g || i < 0 || static_cast<size_t>(i) >= g->wheels.size()) return nullptr;
    return g->wheels[static_cast<size_t>(i)].wheel.get();
}

// One loop index serves as swatch number, name index, slot and paint type, so all of these have to
// follow the same order. No price is set on these buttons, unlike on the vinyl, rim, tyre and part
// buttons.
void PaintPanel(Build& b, GameObject* panel) {
    GameObject* row = ItemRow(panel, "PaintList");
    for (int i = 0; i < paint::kCount; ++i) {
        Image* tick = nullptr;
        Button* btn =
            ItemButton(row, "Paint_" + paint::Names()[static_cast<size_t>(i)], "", Swatch(i), i, &tick);
        // The plain cast needs PaintType's values to run from 0 in the order of paint::Names();
        // reordering one without the other would make a button apply a different paint from the
        // one it is named after.
        btn->gameObject()->AddComponent<ApplyBodyPaint>()->paintType = static_cast<PaintType>(i);
        b.shop->AllColorBtn_Tick.emplace_back(tick);
    }
    b.shop->ShowColorsPrice_Txt = PriceLabel(panel, "ShowColorsPrice_Txt", -560, 300);
    b.garage->SaveColorData_Btn = SaveButton(panel, "SaveColorData_Btn", b.data, &DH::SaveColorData);
    b.garage->rewardedPaintBtn = VideoButton(panel, "rewardedPaintBtn", b.data, &DH::WatchVideoForBodyPaint);
}

// Builds b.maxVinyls buttons, all at the single vinylPrice from the settings. With a count of 0
// the strip stays empty, but the price label and the action buttons are still made.
void VinylPanel(Build& b, GameObject* panel) {
    GameObject* row = ItemRow(panel, "VinylList");
    Ref<Garage_Customization> gc(b.shop);
    for (int i = 0; i < b.maxVinyls; ++i) {
        Image* tick = nullptr;
        // Names count from 0 and captions from 1, so the button with index 0 is Vinyl_0 and reads
        // V1.
        Button* btn = ItemButton(row, "Vinyl_" + std::to_string(i), "V" + std::to_string(i + 1),
                                 ui::colors::ButtonDark, i, &tick);
        auto* a = btn->gameObject()->AddComponent<ApplyBodyVisuals>();
        a->Vinyls_index = i;
        a->Price = b.settings.vinylPrice;
        // Takes i by value, so each button ticks its own item instead of sharing the loop's
        // variable.
        Bind(btn, [gc, i] {
            if (gc) gc->ApplyVisualsTickImage(i);
        });
        b.shop->AllVisualsBtn_Tick.emplace_back(tick);
    }
    b.shop->ShowVinylsPrice_Txt = PriceLabel(panel, "ShowVinylsPrice_Txt", -560, 300);
    b.garage->SaveVinylsData_Btn = SaveButton(panel, "SaveVinylsData_Btn", b.data, &DH::SaveVinylsData);
    b.garage->rewardedVinylBtn = VideoButton(panel, "rewardedVinylBtn", b.data, &DH::WatchVideoForVinyl);
}

// Two strips share one place on the panel, rim models and rim colours, and so do the two buttons
// for changing between them. The panel starts with the models and the RIM COLOUR button showing;
// the colour strip and the RIMS button start hidden.
void RimsPanel(Build& b, GameObject* panel, int wheelCount) {
    GameObject* models = ItemRow(panel, "ChangeRims_Bottom");
    for (int i = 0; i < wheelCount; ++i) {
        Image* tick = nullptr;
        const WheelModel* model = RimModel(i);
        // A rim with a catalogue model shows a picture drawn from its style and spokes and has no
        // caption. Without a model, the button with index 4 reads R5.
        Button* btn = ItemButton(models, "Rim_" + std::to_string(i), model ? "" : "R" + std::to_string(i + 1),
                                 ui::colors::ButtonDark, i, &tick,
                                 model ? shop_art::Rim(model->style, model->spokes) : nullptr);
        auto* a = btn->gameObject()->AddComponent<ApplyWheels>();
        a->wheel_index = i;
        // A price list shorter than the wheel list repeats its last price: with {100, 250}, rim 0
        // costs 100 and every later one 250. The built-in list is empty, which makes each rim cost
        // 0.
        a->Price = ShopSettings::At(b.settings.rimPrices, static_cast<size_t>(i));
        b.shop->AllRimsBtn_Tick.emplace_back(tick);
    }
    GameObject* colours = ItemRow(panel, "ChangeRimsColor_Bottom");
    for (int i = 0; i < paint::kCount; ++i) {
        Image* tick = nullptr;
        Button* btn = ItemButton(colours, "RimPaint_" + paint::Names()[static_cast<size_t>(i)], "", Swatch(i),
                                 i, &tick);
        btn->gameObject()->AddComponent<ApplyRimPaint>()->paintType = static_cast<PaintType>(i);
        b.shop->AllRimColorBtn_Tick.emplace_back(tick);
    }
    // Hidden only after its buttons and ticks are in place; the garage menu gets both strips just
    // below so that it can swap them.
    colours->SetActive(false);
    GM* g = b.garage;
    g->ChangeRims_Bottom = models;
    g->ChangeRimsColor_Bottom = colours;
    g->ChangeRimColor_Btn =
        Action(panel, "ChangeRimColor_Btn", "RIM COLOUR", ui::Rect::Anchored(0, 0, 150, 300, 220, 56), g,
               &GM::RimsCustomization_ChangeRimColor_Btn, ui::colors::ButtonDark)
            ->gameObject();
    g->ChangeRim_Btn = Action(panel, "ChangeRim_Btn", "RIMS", ui::Rect::Anchored(0, 0, 150, 300, 220, 56), g,
                              &GM::RimsCustomization_ChangeRim_Btn, ui::colors::ButtonDark)
                           ->gameObject();
    // Has the same position and size as ChangeRimColor_Btn, so the two must not be visible
    // together.
    g->ChangeRim_Btn->SetActive(false);
    b.shop->ShowRimsPrice_Txt = PriceLabel(panel, "ShowRimsPrice_Txt", -560, 300);
    g->SaveRimsData_Btn = SaveButton(panel, "SaveRimsData_Btn", b.data, &DH::SaveWheelsData);
    g->rewardedWheelsBtn = VideoButton(panel, "rewardedWheelsBtn", b.data, &DH::WatchVideoForRim);
}

void TiresPanel(Build& b, GameObject* panel) {
    GameObject* row = ItemRow(panel, "TireList");
    Ref<Garage_Customization> gc(b.shop);
    // The number of tyre buttons is read once from the shop's textures, so these have to be loaded
    // before this panel is built; textures added later get no button.
    const int tyres = static_cast<int>(b.shop->TireTextures.size());
    for (int i = 0; i < tyres; ++i) {
        Image* tick = nullptr;
        Button* btn = ItemButton(row, "Tire_" + std::to_string(i), "", ui::colors::ButtonDark, i, &tick,
                                 shop_art::Tyre(b.shop->TireTextures[static_cast<size_t>(i)]));
        auto* a = btn->gameObject()->AddComponent<ApplyTire>();
        a->Tire_index = i;
        a->Price = ShopSettings::At(b.settings.tyrePrices, static_cast<size_t>(i));
        Bind(btn, [gc, i] {
            if (gc) gc->ApplyTiresTickImage(i);
        });
        b.shop->AllTiresBtn_Tick.emplace_back(tick);
    }
    ui::Label(panel, "TireWidthCaption", "TYRE WIDTH", ui::Rect::Anchored(0, 0, 150, 370, 220, 40), 24,
              ui::colors::TextDim);
    Slider* slider =
        ui::Slider(panel, "TireWidthSlider", ui::Rect::Anchored(0, 0, 420, 370, 300, 24), 0, 3, 0);
    // The slider moves smoothly, so 1.9 still counts as level 1, and level 3 is reached only at
    // the very end of the range.
    slider->wholeNumbers = false;  // the level is the value truncated
    auto* width = slider->gameObject()->AddComponent<ApplyTireWidth>();
    width->slider = slider;
    // ShopSettings::Load pads this list to at least four entries, so levels 0 to 3 each have a
    // price.
    width->Prices = b.settings.widthPrices;
    b.shop->TireWidthSlider = slider;
    // One marker for each slider level, spaced 93 apart at 280, 373, 466 and 559. They are stored
    // in level order and all start hidden, so the list index is the level.
    for (int level = 0; level < 4; ++level) {
        Image* marker =
            ui::Panel(panel, "TireWidthSelection_" + std::to_string(level),
                      ui::Rect::Anchored(0, 0, 280.0f + level * 93.0f, 335, 24, 24), ui::colors::Good);
        marker->gameObject()->SetActive(false);
        b.shop->TireWidthSelections.emplace_back(marker->gameObject());
    }
    b.shop->ShowTirePrice_Txt = PriceLabel(panel, "ShowTirePrice_Txt", -560, 300);
    b.garage->SaveTiresData_Btn = SaveButton(panel, "SaveTiresData_Btn", b.data, &DH::SaveTiresData);
    b.garage->rewardedTyresBtn = VideoButton(panel, "rewardedTyresBtn", b.data, &DH::WatchVideoForTyre);
}

// Shared by spoilers and scoops, whose components keep their index under different names; the
// member pointer index says which field to set. Applier must also have a Price field. The ticks,
// priceLabel, save and remove parameters are references to the controllers' own fields, so
// assigning them here is what hands the widgets over.
template <typename Applier>
void PartsPanel(Build& b, GameObject* panel, const std::string& what, int count,
                const std::vector<std::int32_t>& prices, int Applier::*index, std::vector<Ref<Image>>& ticks,
                Ref<Text>& priceLabel, Ref<GameObject>& save, void (DH::*saveOp)(), Ref<GameObject>& remove,
                void (DH::*removeOp)(), SpritePtr (*picture)(int),
                void (Garage_Customization::*tickOp)(int)) {
    // Object names are derived from what: "Spoiler" gives SpoilerList, Spoiler_0,
    // ShowSpoilersPrice_Txt, SaveSpoilersData_Btn and RemoveSpoilersData_Btn.
    GameObject* row = ItemRow(panel, what + "List");
    Ref<Garage_Customization> gc(b.shop);
    for (int i = 0; i < count; ++i) {
        Image* tick = nullptr;
        Button* btn =
            ItemButton(row, what + "_" + std::to_string(i), "", ui::colors::ButtonDark, i, &tick, picture(i));
        auto* a = btn->gameObject()->AddComponent<Applier>();
        a->*index = i;
        a->Price = ShopSettings::At(prices, static_cast<size_t>(i));
        // tickOp is a method of Garage_Customization that takes the item's index; it is called
        // through the Ref, so a press after the shop is gone is ignored.
        Bind(btn, [gc, tickOp, i] {
            if (gc) (gc.get()->*tickOp)(i);
        });
        ticks.emplace_back(tick);
    }
    priceLabel = PriceLabel(panel, "Show" + what + "sPrice_Txt", -560, 300);
    save = SaveButton(panel, "Save" + what + "sData_Btn", b.data, saveOp);
    remove = Action(panel, "Remove" + what + "sData_Btn", "REMOVE",
                    ui::Rect::Anchored(1, 0, -350, 300, 200, 64), b.data, removeOp, ui::colors::Bad)
                 ->gameObject();
    remove->SetActive(false);
}

// The list of shop sections, each opening its panel, and a back button on every panel.
void BuildCustomizationMenu(Build& b, GameObject* menuPanel) {
    // Each row of the table ties a panel field to its menu entry and to the handlers that open and
    // leave it. A new section needs its row here and, for its items, a call in BuildSectionPanels.
    GM* g = b.garage;
    const struct {
        Ref<GameObject> GaragePanels::*panel;
        const char* entry;
        const char* label;
        void (GM::*open)();
        void (GM::*back)();
    } rows[] = {
        {&GaragePanels::Paint_CustomizePanel, "PaintCustomization_Btn", "PAINT", &GM::PaintCustomization_Btn,
         &GM::PaintCustomizationBack_Btn},
        {&GaragePanels::Vinyl_CustomizePanel, "VinylsCustomization_Btn", "VINYLS",
         &GM::VinylsCustomization_Btn, &GM::VinylsCustomizationBack_Btn},
        {&GaragePanels::Rims_CustomizePanel, "RimsCustomization_Btn", "RIMS", &GM::RimsCustomization_Btn,
         &GM::RimsCustomizationBack_Btn},
        {&GaragePanels::Tire_CustomizePanel, "TiresCustomization_Btn", "TIRES", &GM::TiresCustomization_Btn,
         &GM::TiresCustomizationBack_Btn},
        {&GaragePanels::Spoiler_CustomizePanel, "SpoilerCustomization_Btn", "SPOILERS",
         &GM::SpoilerCustomization_Btn, &GM::SpoilerCustomizationBack_Btn},
        {&GaragePanels::Skooper_CustomizePanel, "SkooperCustomization_Btn", "SCOOPS",
         &GM::SkooperCustomization_Btn, &GM::SkooperCustomizationBack_Btn},
        {&GaragePanels::Smoke_CustomizePanel, "SmokeCustomization_Btn", "SMOKE", &GM::SmokeCustomization_Btn,
         &GM::SmokeCustomizationBack_Btn},
    };
    // The parts a car may lack show in the list's own colours, greyed when not offered.
    b.shop->CustomizationBtn_ImgEnabledColor = ui::colors::Button;
    b.shop->CustomizationBtn_ImgDisabledColor = ui::colors::ButtonDark;
    b.shop->CustomizationBtn_TxtEnabledColor = ui::colors::TextLight;
    b.shop->CustomizationBtn_TxtDisabledColor = ui::colors::TextDim;
    // Seven entries between the back button and the banner.
    float y = 142;
    // Entries are 56 high and 64 apart, which leaves gaps of 8. Seven rows run from 142 down to
    // 142 - 6 * 64 = -242, so an eighth would land at -306.
    for (const auto& r : rows) {
        Button* entry =
            Action(menuPanel, r.entry, r.label, ui::Rect::Anchored(0, 0.5f, 180, y, 280, 56), g, r.open);
        // Not every car takes a spoiler or scoop, so the garage keeps the button, image and text
        // of these two entries to restyle them. They are picked out by name: renaming an entry in
        // the table means changing it here too, or the fields stay unset.
        if (std::string(r.entry) == "SpoilerCustomization_Btn") {
            g->Spoiler_Btn = entry;
            g->SpoilerBtn_icon = entry->gameObject()->GetComponent<Image>();
            // Relies on ui::Button giving the button a child called "Text"; the result of Find is
            // used without a null check.
            g->SpoilerBtn_Text =
                entry->gameObject()->transform().Find("Text")->gameObject()->GetComponent<Text>();
        } else if (std::string(r.entry) == "SkooperCustomization_Btn") {
            g->Skooper_Btn = entry;
            g->SkooperBtn_icon = entry->gameObject()->GetComponent<Image>();
            g->SkooperBtn_Text =
                entry->gameObject()->transform().Find("Text")->gameObject()->GetComponent<Text>();
        }
        y -= 64;
        // The menu entry is made in any case, but the back button needs a panel to sit on and is
        // skipped when the menu has none for this section.
        if (GameObject* panel = (b.garage->panels.*r.panel).get()) {
            std::string back = std::string(r.entry);
            // Puts "Back" before the four characters of "_Btn", turning PaintCustomization_Btn
            // into PaintCustomizationBack_Btn. Each entry name must therefore end in "_Btn".
            back.insert(back.size() - 4, "Back");
            Action(panel, back, "BACK", ui::Rect::Anchored(0, 1, 130, -150, 200, 64), g, r.back,
                   ui::colors::ButtonDark);
        }
    }
    // BuildGarageContents looks this button up by name to add its own handler, so the name has to
    // stay the same in both places.
    Action(menuPanel, "CustomizationBack_Btn", "BACK", ui::Rect::Anchored(0, 1, 130, -150, 200, 64), g,
           &GM::CustomizationBack_Btn, ui::colors::ButtonDark);
}

// The item strips, prices and buy buttons of each section's panel.
void BuildSectionPanels(Build& b) {
    GM* g = b.garage;
    // Needed only for the number of rims. Without a catalogue the rim strip is built with no model
    // buttons, while the other panels take their counts elsewhere.
    const GarageData* data = nullptr;
    if (GameObject* c = GameObject::Find("GarageCatalogue"))
        if (auto* info = c->GetComponent<Data_Info_Handler>()) data = info->garageData.get();
    if (b.garage->panels.Paint_CustomizePanel) PaintPanel(b, b.garage->panels.Paint_CustomizePanel.get());
    if (b.garage->panels.Vinyl_CustomizePanel) VinylPanel(b, b.garage->panels.Vinyl_CustomizePanel.get());
    if (b.garage->panels.Rims_CustomizePanel)
        RimsPanel(b, b.garage->panels.Rims_CustomizePanel.get(),
                  data ? static_cast<int>(data->wheels.size()) : 0);
    if (b.garage->panels.Tire_CustomizePanel) TiresPanel(b, b.garage->panels.Tire_CustomizePanel.get());
    // The same template builds spoilers and scoops; what differs is the component, the price list,
    // the controller fields to fill, the handlers and the function that draws the picture.
    if (b.garage->panels.Spoiler_CustomizePanel)
        PartsPanel<ApplySpoiler>(b, b.garage->panels.Spoiler_CustomizePanel.get(), "Spoiler", b.maxSpoilers,
                                 b.settings.spoilerPrices, &ApplySpoiler::spoiler_index,
                                 b.shop->AllSpoilerBtn_Tick, b.shop->ShowSpoilersPrice_Txt,
                                 g->SaveSpoilersData_Btn, &DH::SaveSpoilersData, g->RemoveSpoilersData_Btn,
                                 &DH::RemoveSpoilers, &shop_art::Spoiler,
                                 &Garage_Customization::ApplySpoilerTickImage);
    if (b.garage->panels.Skooper_CustomizePanel)
        PartsPanel<ApplySkoopers>(
            b, b.garage->panels.Skooper_CustomizePanel.get(), "Skooper", b.maxScoops, b.settings.scoopPrices,
            &ApplySkoopers::skooper_index, b.shop->AllSkooperBtn_Tick, b.shop->ShowSkoopersPrice_Txt,
            g->SaveSkoopersData_Btn, &DH::SaveSkoopersData, g->RemoveSkoopersData_Btn, &DH::RemoveSkoopers,
            &shop_art::Scoop, &Garage_Customization::ApplySkooperTickImage);
}

}  // namespace

// Without the menu panel nothing is built, not even section panels that do exist, so the shop's
// tick lists, price texts and save buttons are not filled from here.
void BuildCustomization(Build& b) {
    GameObject* menuPanel = b.garage->panels.CustomizationPanel.get();
    if (!menuPanel) return;
    BuildCustomizationMenu(b, menuPanel);
    BuildSectionPanels(b);
}

}  // namespace scenes::garage_screens
