/*
 * Builds the mode selection screen and the three level grids. A level button first tells its
 * grid's manager which level was picked and then asks the menu controller to open the gameplay
 * scene. One template builds the stunt, mega ramp and parking grids, which differ in manager
 * class, level count, layout or scene. The panels start hidden and are handed to the controller,
 * which must exist before they are built.
 */
#include "platform/Tween.h"
#include "scenes/GameScenes.h"
#include "scenes/MainMenuParts.h"
#include "scenes/MenuArt.h"
#include "shell/Manu_Handler.h"
#include "shell/MegaRampsEventsManager.h"
#include "shell/ParkingEventsManager.h"
#include "shell/StuntsEventsManager.h"

using namespace platform;

namespace scenes::main_menu {

namespace {

// These set how many buttons each grid gets. The stunt count also goes into the police chase
// warning, so the text and the grid stay in step.
constexpr int kStuntLevels = 10;
constexpr int kMegaRampLevels = 10;
constexpr int kParkingLevels = 25;

Button* ModeCard(GameObject* parent, const std::string& name, const std::string& label, float x, float y,
                 const Color& color) {
    Button* card = ui::Button(parent, name, label, ui::Rect::Centered(x, y, 340, 170), color, 36);
    PopIn(card->gameObject());
    return card;
}

// Sizes and spacing of one grid, relative to the centre of its levels node. dx and dy run from
// centre to centre, so the gap is what remains: 225 less a width of 200 leaves 25.
struct GridLayout {
    int columns;
    float width, height, dx, dy, top;
    bool compact;  // number and stars side by side on a low button
};

// One level button: its children are, in order, the frame, the number, the stars, the time (or a badge),
// the lock and, as the sixth child, the watch-a-video button.
LevelMission LevelButton(GameObject* grid, const std::string& prefix, int i, const GridLayout& g,
                         bool hasTime) {
    const int row = i / g.columns, col = i % g.columns;
    // Columns are centred about zero and rows go down from the top. In the big layout, index 5 is
    // row 1, column 0: x is (0 - 2) * 225 = -450 and y is 90 - 175 = -85.
    const float x = (col - (g.columns - 1) / 2.0f) * g.dx;
    const float y = g.top - row * g.dy;
    const float bottom = -g.height / 2 + 20;
    const Vec2 number = g.compact ? Vec2(-50, 14) : Vec2(0, 42);
    const Vec2 mark = g.compact ? Vec2(35, 14) : Vec2(0, 0);
    LevelMission m;
    m.Name = "Level " + std::to_string(i + 1);
    Button* b = ui::Button(grid, prefix + "LevelBtn_" + std::to_string(i), "",
                           ui::Rect::Centered(x, y, g.width, g.height), ui::colors::Button);
    GameObject* go = b->gameObject();
    // Each button starts 0.03 seconds after the one before it, so the grid appears in order; index
    // 24 waits 0.72 seconds.
    Tween::Scale(go, Vec3(0.85f), Vec3(1.0f), 0.2f)->delay = 0.03f * i;
    // The decorative images ignore raycasts, so a click on them still reaches the level button.
    ui::Panel(go, "Frame", ui::Rect::Stretch(4), Color(0.14f, 0.3f, 0.6f, 1))->raycastTarget = false;
    m.button = b;
    m.Number = ui::Label(go, "Number", std::to_string(i + 1), ui::Rect::Centered(number.x, number.y, 90, 44),
                         g.compact ? 32 : 40);
    Image* star = ui::Panel(go, "Star", ui::Rect::Centered(mark.x, mark.y, 96, 32), Color::White());
    star->raycastTarget = false;
    m.Star = star;
    if (hasTime)
        m.BestTime = ui::Label(go, "BestTime", "Best: 00:00", ui::Rect::Centered(0, bottom, g.width - 10, 28),
                               20, ui::colors::TextLight);
    else
        ui::Node(go, "Badge",
                 ui::Rect::Centered(0, bottom, g.width - 10, 28));  // keeps the video button sixth
    Image* lock = ui::Panel(go, "Lock", ui::Rect::Centered(mark.x, mark.y, 36, 36), Color::White());
    lock->sprite = menu_art::LockIcon();
    lock->raycastTarget = false;
    m.Lock = lock;
    ui::Button(go, prefix + "VideoBtn_" + std::to_string(i), "WATCH AD",
               ui::Rect::Centered(0, bottom, g.width - 24, 28), ui::colors::Accent, 18);
    return m;
}

// Grid must be a component with a missions list and WatchRewardedToUnlock(int). The select handler
// comes in as a member pointer because its name differs between the managers.
template <typename Grid>
Grid* LevelGrid(Build& b, const std::string& panelName, const std::string& title, const std::string& prefix,
                int count, const GridLayout& layout, bool hasTime, const std::string& scene,
                void (Grid::*select)(int), void (Manu_Handler::*back)()) {
    GameObject* panel = Screen(b.canvas, panelName, title);
    OnClick(BackButton(panel, panelName + "Back_Btn"), b.menu, back);
    auto* grid = panel->AddComponent<Grid>();
    Ref<Grid> g(grid);
    Ref<Manu_Handler> menu(b.menu);
    GameObject* levels = ui::Node(panel, "Levels", ui::Rect::Centered(0, -30, 1200, 600));
    for (int i = 0; i < count; ++i) {
        LevelMission m = LevelButton(levels, prefix, i, layout, hasTime);
        // The level is selected before the scene change is requested, so the choice is already
        // made by then. The index is zero-based although the button shows i + 1, and scene is
        // copied into the callback because the parameter is only a reference.
        m.button->onClick.Add([g, menu, select, scene, i] {
            if (g) (g.get()->*select)(i);
            if (menu) menu->GoToGameplay(scene);
        });
        GameObject* video = m.button->gameObject()->transform().GetChild(5)->gameObject();
        video->GetComponent<Button>()->onClick.Add([g, i] {
            if (g) g->WatchRewardedToUnlock(i);
        });
        // Pushed in loop order, so a mission's position equals the index given to select and
        // WatchRewardedToUnlock.
        grid->missions.push_back(m);
    }
    panel->SetActive(false);
    return grid;
}

}  // namespace

void BuildModeSelection(Build& b) {
    Manu_Handler* m = b.menu;
    GameObject* modes = Screen(b.canvas, "EventsSelectionCanvas", "SELECT MODE");
    m->EventsSelectionCanvas = modes;
    OnClick(BackButton(modes, "EventSelectionBack_Btn"), m, &Manu_Handler::EventSelectionBack_Btn);

    OnClick(ModeCard(modes, "StuntsMode_Btn", "STUNTS", -380, 90, ui::colors::Button), m,
            &Manu_Handler::StuntsEvents_Btn);
    OnClick(ModeCard(modes, "MegaRampsMode_Btn", "MEGA RAMPS", 0, 90, ui::colors::Button), m,
            &Manu_Handler::MegaRampsEvents_btn);
    OnClick(ModeCard(modes, "ParkingMode_Btn", "PARKING", 380, 90, ui::colors::Button), m,
            &Manu_Handler::ParkingEvents_Btn);
    Ref<Manu_Handler> menu(m);
    OnClick(ModeCard(modes, "FreeRoamMode_Btn", "FREE ROAM", -190, -120, ui::colors::Good), [menu] {
        if (!menu) return;
        menu->Gameplay();
        menu->GoToGameplay(kCity);
    });
    Button* chase = ModeCard(modes, "PoliceChaseMode_Btn", "POLICE CHASE", 190, -120, ui::colors::Bad);
    // This callback does not check the lock itself: it passes the click on, and the icon and
    // warning panel are handed to the controller below.
    OnClick(chase, [menu] {
        if (menu) menu->PoliceChaseMode(kCity);
    });
    Image* lock = ui::Panel(chase->gameObject(), "PoliceChase_Lockicon",
                            ui::Rect::Anchored(1.0f, 1.0f, -30, -30, 44, 44), Color::White());
    lock->sprite = menu_art::LockIcon();
    lock->raycastTarget = false;
    m->PoliceChase_Lockicon = lock->gameObject();

    // A child of the mode screen, so it goes away with it, and created after the cards so that it
    // draws over them.
    GameObject* warning =
        Dialog(modes, "PoliceChaseWarningPanel", "LOCKED",
               "Complete all " + std::to_string(kStuntLevels) + " stunt levels to unlock the police chase.",
               640, 340);
    GameObject* box = warning->transform().Find("Box")->gameObject();
    Ref<GameObject> warningRef(warning);
    OnClick(ui::Button(box, "PoliceChaseWarningOk_Btn", "OK", ui::Rect::Anchored(0.5f, 0.0f, 0, 60, 200, 64)),
            [warningRef] {
                if (warningRef) warningRef->SetActive(false);
            });
    warning->SetActive(false);
    m->PoliceChaseWarningPanel = warning;
    modes->SetActive(false);
}

void BuildLevelGrids(Build& b) {
    // The big layout puts ten levels in two rows. The small one puts 25 in five rows, the last at
    // y = 230 - 4 * 98 = -162.
    const GridLayout big{5, 200, 150, 225, 175, 90, false};
    const GridLayout small{5, 190, 88, 225, 98, 230, true};  // five rows clear of the banner

    auto* stunts = LevelGrid<StuntsEventsManager>(
        b, "StuntsEventsPanel", "STUNT LEVELS", "Stunt", kStuntLevels, big, true, kStunts,
        &StuntsEventsManager::SelectStuntsEvent, &Manu_Handler::StuntsEventsBack_Btn);
    // Mega ramps open the same scene as the stunts, so the scene name alone does not tell the two
    // modes apart.
    auto* mega = LevelGrid<MegaRampsEventsManager>(
        b, "MegaRampsEventsPanel", "MEGA RAMP LEVELS", "Mega", kMegaRampLevels, big, true, kStunts,
        &MegaRampsEventsManager::SelectStuntsEvent, &Manu_Handler::MegaRampsEventsBack_Btn);
    auto* parking = LevelGrid<ParkingEventsManager>(
        b, "ParkingEventsPanel", "PARKING LEVELS", "Parking", kParkingLevels, small, false, kParking,
        &ParkingEventsManager::SelectParkingEvent, &Manu_Handler::ParkingEventsBack_Btn);
    // The position in the list is the number of stars, so the sprites for 0 to 3 must be added in
    // this order.
    for (int n = 0; n <= 3; ++n) {
        SpritePtr s = menu_art::Stars(n);
        stunts->Stars_Filled.push_back(s);
        mega->Stars_Filled.push_back(s);
    }
    parking->EmptyStar = menu_art::Stars(0);
    parking->FilledStar = menu_art::Stars(3);

    b.menu->stuntsEventsManager = stunts;
    b.menu->StuntsEventsPanel = stunts->gameObject();
    b.menu->MegaRampsEventsPanel = mega->gameObject();
    b.menu->ParkingEventsPanel = parking->gameObject();
}

}  // namespace scenes::main_menu
