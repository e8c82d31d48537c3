/*
 * Assembles the parking scene around one Parking_Missions_Manager. BuildParkingScene creates the
 * manager, and the helpers then fill its fields with the levels, camera, sounds, gauge, buttons
 * and screens they make. The HUD and the screens share a single canvas. Buttons do not keep the
 * manager's pointer: Bind looks up the current instance at each click.
 */
#include <functional>

#include "missions/CourseLibrary.h"
#include "missions/FullScreenAdClock.h"
#include "missions/ParkingLevelBuilder.h"
#include "missions/Parking_Missions_Manager.h"
#include "platform/KeyShortcut.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/GameScenes.h"
#include "scenes/GameplayParts.h"
#include "scenes/UiFactory.h"

using namespace platform;

namespace scenes {
namespace {

// The action is copied into the listener, so it may be a temporary lambda. A click while no
// manager instance exists does nothing. The button is returned so that a call can be chained, as
// Resume_Btn does with cancel.
Button* Bind(Button* b, std::function<void(Parking_Missions_Manager&)> action) {
    b->onClick.Add([action] {
        if (Parking_Missions_Manager::instance) action(*Parking_Missions_Manager::instance);
    });
    return b;
}

// Every level as an inactive object; the controller switches on the one chosen in the grid.
void BuildLevels(Parking_Missions_Manager* mm) {
    std::vector<ParkingData> levels = CourseLibrary::LoadParkingFolder();
    // Missions[i] must stay in step with levels[i], since i is also the level number given to the
    // builder. If the second of three levels fails, the list becomes level 0, null, level 2, so
    // code that reads Missions has to expect null entries.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name.empty()) {
            mm->Missions.emplace_back(nullptr);  // failed to load: logged, keeps the others' numbers
            continue;
        }
        GameObject* level = ParkingLevelBuilder::Build(levels[i], static_cast<int>(i));
        level->SetActive(false);
        mm->Missions.emplace_back(level);
    }
}

void BuildWorld(Parking_Missions_Manager* mm) {
    // The component is used at once without a null check: the object from SunAndCamera has to
    // carry a VehicleCamera.
    auto* camera = gameplay::SunAndCamera()->GetComponent<VehicleCamera>();
    // Higher and further back than on the courses: the driver sees the bay's lines and the arrow's top.
    camera->chaseHeight = 3.4f;
    camera->chaseDistance = 7.0f;
    camera->chaseLookHeight = 0.6f;
    mm->PlayerCamera = camera;
    mm->VictoryEffects = gameplay::VictoryConfetti();
    GameObject* audio = GameObject::Create("Audio");
    mm->GameplayMusic = gameplay::Sound(audio, "GameplayMusic", "music_drive", AudioMixer::kMusic, true);
    // Only the background music is set to start by itself here; the parking tune and the finish
    // music are just handed to the manager.
    mm->GameplayMusic->playOnAwake = true;
    mm->ParkingTune = gameplay::Sound(audio, "ParkingTune", "parking_beep", AudioMixer::kSfx, true);
    mm->FinishPoint_Music = gameplay::Sound(audio, "FinishPoint_Music", "finish", AudioMixer::kMusic, false);
}

// The gauge: a bar that fills left to right inside a frame, with its label.
void BuildGauge(GameObject* canvas, Parking_Missions_Manager* mm) {
    Image* fill = ui::Panel(canvas, "ParkingFillEffect", ui::Rect::Anchored(0.5f, 1.0f, 0, -60, 420, 34),
                            ui::colors::Good);
    // As a Filled image it draws only the share given by fillAmount: 0.5 would show the left 210
    // of its 420 units. It starts empty.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    // Display only, so pointer input passes through the gauge; the frame strips below are set the
    // same way.
    fill->raycastTarget = false;
    GameObject* go = fill->gameObject();
    // w and h repeat the size given to the fill panel above and must change together with it, or
    // the frame no longer fits.
    const float w = 420, h = 34, t = 4;
    // Each strip is centred on an edge and lengthened by t, which closes the corners: the top one
    // is 424 x 4 at y = 17 and the sides are 4 x 38. The strips and the label are children of the
    // fill, so they move and hide with it.
    const ui::Rect edges[] = {ui::Rect::Centered(0, h / 2, w + t, t), ui::Rect::Centered(0, -h / 2, w + t, t),
                              ui::Rect::Centered(-w / 2, 0, t, h + t),
                              ui::Rect::Centered(w / 2, 0, t, h + t)};
    for (int i = 0; i < 4; ++i)
        ui::Panel(go, "Frame_" + std::to_string(i), edges[i], ui::colors::TextLight)->raycastTarget = false;
    ui::Label(go, "Label", "PARKING", ui::Rect::Centered(0, 36, 300, 30), 24, ui::colors::TextLight);
    mm->ParkingFillEffect = fill;
}

void BuildHud(GameObject* canvas, Parking_Missions_Manager* mm) {
    BuildGauge(canvas, mm);
    // The back key pauses; the accelerator, Enter and pad A start the engine; the boost key boosts.
    Button* pause =
        Bind(ui::Button(canvas, "Pause_Btn", "II", ui::Rect::Anchored(1.0f, 1.0f, -60, -50, 80, 80)),
             [](Parking_Missions_Manager& m) { m.Pause(); });
    pause->cancel = true;
    // Kept out of keyboard focus, like the other driving buttons, because the keys that would move
    // or press a focused button have jobs of their own while driving.
    pause->navigable = false;
    Button* engine = ui::Button(canvas, "EngineStart_Btn", "START ENGINE",
                                ui::Rect::Anchored(0.5f, 0.0f, 0, 120, 360, 100), ui::colors::Good, 32);
    Bind(engine, [](Parking_Missions_Manager& m) { m.StartVehicleEngine(); });
    engine->navigable = false;
    // The shortcut presses the button itself, so a key takes the same route through Bind as a tap.
    engine->gameObject()->AddComponent<KeyShortcut>()->keys = {KeyCode::UpArrow, KeyCode::Return,
                                                               KeyCode::Space};
    mm->EngineStart_Btn = engine->gameObject();

    GameObject* controls = gameplay::DrivingControls(canvas);
    // A child of the driving controls, so it appears and disappears along with PlayerControls.
    Button* nos = Bind(ui::Button(controls, "NOS_Btn", "NOS", ui::Rect::Anchored(1, 0, -100, 280, 110, 110),
                                  ui::colors::Accent),
                       [](Parking_Missions_Manager& m) { m.ApplyNOS(); });
    nos->navigable = false;
    nos->gameObject()->AddComponent<KeyShortcut>()->keys = {KeyCode::LeftShift};
    mm->PlayerControls = controls;
    mm->speedParticles = gameplay::SpeedLines(canvas);
}

void BuildScreens(GameObject* canvas, Parking_Missions_Manager* mm) {
    GameObject* pause = gameplay::Screen(canvas, "PauseScreen", "PAUSED", ui::colors::Accent);
    Bind(ui::Button(pause, "Resume_Btn", "RESUME", ui::Rect::Centered(0, 60, 320, 80), ui::colors::Good),
         [](Parking_Missions_Manager& m) { m.Resume(); })
        ->cancel = true;  // the back key resumes
    Bind(ui::Button(pause, "PauseRestart_Btn", "RESTART", ui::Rect::Centered(0, -40, 320, 80)),
         [](Parking_Missions_Manager& m) { m.Restart(); });
    Bind(ui::Button(pause, "PauseHome_Btn", "HOME", ui::Rect::Centered(0, -140, 320, 80),
                    ui::colors::ButtonDark),
         [](Parking_Missions_Manager& m) { m.Home(); });
    // Screen returns the inner object that holds the content; its parent is the whole screen. The
    // manager gets the parent, so switching it off hides the backdrop too. The complete screen
    // below is stored in the same way.
    mm->PauseScreen = pause->transform().parent()->gameObject();

    GameObject* complete = gameplay::Screen(canvas, "MissionCompleteScreen", "PARKED!", ui::colors::Good);
    ui::Label(complete, "CashLabel", "CASH", ui::Rect::Centered(-120, 80, 200, 40), 26, ui::colors::TextDim);
    mm->Cash_Reward_Txt =
        ui::Label(complete, "Cash_Reward_Txt", "0", ui::Rect::Centered(-120, 35, 200, 50), 38);
    ui::Label(complete, "DiamondLabel", "DIAMONDS", ui::Rect::Centered(120, 80, 200, 40), 26,
              ui::colors::TextDim);
    mm->Diamond_Reward_Txt =
        ui::Label(complete, "Diamond_Reward_Txt", "0", ui::Rect::Centered(120, 35, 200, 50), 38);
    Bind(ui::Button(complete, "NextBtn", "NEXT", ui::Rect::Centered(220, -150, 200, 80), ui::colors::Good),
         [](Parking_Missions_Manager& m) { m.Next(); });
    Bind(ui::Button(complete, "CompleteRestart_Btn", "RESTART", ui::Rect::Centered(0, -150, 200, 80)),
         [](Parking_Missions_Manager& m) { m.Restart(); });
    Bind(ui::Button(complete, "CompleteHome_Btn", "HOME", ui::Rect::Centered(-220, -150, 200, 80),
                    ui::colors::ButtonDark),
         [](Parking_Missions_Manager& m) { m.Home(); });
    // Looked up by the name given to the button above and used without a check: rename both
    // together, or this dereferences null.
    mm->NextBtn = complete->transform().Find("NextBtn")->gameObject();
    mm->MissionCompleteScreen = complete->transform().parent()->gameObject();
}

}  // namespace

void BuildParkingScene() {
    GameObject* root = GameObject::Create("Parking_Missions_Manager");
    auto* mm = root->AddComponent<Parking_Missions_Manager>();
    root->AddComponent<FullScreenAdClock>();
    // The manager has to exist first, since each helper writes into it. The canvas likewise comes
    // before the HUD and the screens, which are built on it.
    BuildLevels(mm);
    BuildWorld(mm);
    GameObject* canvas = ui::Canvas("GameplayCanvas");
    BuildHud(canvas, mm);
    BuildScreens(canvas, mm);
    BuildLoadingScreen();
}

}  // namespace scenes
