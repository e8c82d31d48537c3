/*
 * Assembles the stunts scene around a StuntsMissionManager and a TimeManager. BuildStuntsScene
 * creates both, then the helpers build the world, HUD and screens and store in the two managers
 * the objects they work with. The saved selection in PlayerPrefs decides which course is prepared,
 * so it has to be stored before the scene is built. Button clicks look up the manager's instance
 * at that moment instead of keeping a pointer.
 */
#include "missions/CourseLibrary.h"
#include "missions/DrivingHud.h"
#include "missions/FullScreenAdClock.h"
#include "missions/PauseOnFocusLoss.h"
#include "missions/StarAward.h"
#include "missions/StuntsMissionManager.h"
#include "missions/TimeManager.h"
#include "missions/Vehicle_Elements.h"
#include "platform/Audio.h"
#include "platform/KeyShortcut.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"
#include "platform/vehicle/VehicleCamera.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "scenes/GameplayParts.h"
#include "scenes/MenuArt.h"
#include "scenes/StuntsGhostParts.h"
#include "scenes/UiFactory.h"

using namespace platform;

namespace scenes {
namespace {

// The listener holds its own copy of the action and skips it when no manager instance exists.
// Returning the button lets callers go on setting it up in the same expression.
Button* Bind(Button* b, std::function<void(StuntsMissionManager&)> action) {
    b->onClick.Add([action] {
        if (StuntsMissionManager::instance) action(*StuntsMissionManager::instance);
    });
    return b;
}

void BuildWorld(StuntsMissionManager* mm) {
    // One lookup serves the manager's camera field; the default chase settings are left as they
    // are.
    mm->PlayerCamera = gameplay::SunAndCamera()->GetComponent<VehicleCamera>();
    mm->VictoryEffects = gameplay::VictoryConfetti();

    GameObject* audio = GameObject::Create("Audio");
    mm->GameplayMusic =
        gameplay::Sound(audio, "GameplayMusic", "music_drive", platform::AudioMixer::kMusic, true);
    // The music is the only sound set to start by itself here. The horn, the finish music and the
    // fail sound are handed to the manager to be played when needed.
    mm->GameplayMusic->playOnAwake = true;
    mm->FinishPoint_Horn =
        gameplay::Sound(audio, "FinishPoint_Horn", "horn", platform::AudioMixer::kSfx, false);
    mm->FinishPoint_Music =
        gameplay::Sound(audio, "FinishPoint_Music", "finish", platform::AudioMixer::kMusic, false);
    mm->FailedAudio = gameplay::Sound(audio, "FailedAudio", "fail", platform::AudioMixer::kSfx, false);
}

void BuildHud(GameObject* canvas, StuntsMissionManager* mm, TimeManager* timer) {
    GameObject* timerUi = ui::Node(canvas, "TimerUI", ui::Rect::Anchored(0.5f, 1.0f, 0, -50, 260, 70));
    ui::Panel(timerUi, "Back", ui::Rect::Stretch(), ui::colors::Panel);
    // Minutes and seconds are separate labels either side of a fixed colon, so the timer writes
    // each on its own. Both show "00" until then.
    timer->minuteTxt = ui::Label(timerUi, "MinuteTxt", "00", ui::Rect::Centered(-50, 0, 80, 60), 44);
    ui::Label(timerUi, "Colon", ":", ui::Rect::Centered(0, 0, 20, 60), 44);
    timer->secondTxt = ui::Label(timerUi, "SecondTxt", "00", ui::Rect::Centered(50, 0, 80, 60), 44);
    // The whole node is stored as well, so that the panel, the colon and both numbers can be shown
    // or hidden at once.
    timer->TimerUI = timerUi;

    // The back key pauses; the arrows steer, so the driving controls take no keyboard focus.
    Button* pause =
        Bind(ui::Button(canvas, "Pause_Btn", "II", ui::Rect::Anchored(1.0f, 1.0f, -60, -50, 80, 80)),
             [](StuntsMissionManager& m) { m.Pause(); });
    pause->cancel = true;
    pause->navigable = false;

    Button* engine = ui::Button(canvas, "EngineStart_Btn", "START ENGINE",
                                ui::Rect::Anchored(0.5f, 0.0f, 0, 120, 360, 100), ui::colors::Good, 32);
    Bind(engine, [](StuntsMissionManager& m) { m.StartVehicleEngine(); });
    // A second listener on the same button, so one press starts both the engine and the clock.
    // Each listener checks its own instance, so a missing manager does not keep the timer from
    // starting. The keys below press this button and therefore start the clock as well.
    engine->onClick.Add([] {
        if (TimeManager::instance) TimeManager::instance->startTimer();
    });
    mm->EngineStart_Btn = engine->gameObject();
    // The accelerator, Enter and pad A (the handbrake's key) start the engine too.
    engine->navigable = false;
    engine->gameObject()->AddComponent<KeyShortcut>()->keys = {KeyCode::UpArrow, KeyCode::Return,
                                                               KeyCode::Space};

    GameObject* controls = gameplay::DrivingControls(canvas);
    // The boost key (pad X) presses the NOS button.
    Button* nos = Bind(ui::Button(controls, "NOS_Btn", "NOS", ui::Rect::Anchored(1, 0, -100, 280, 110, 110),
                                  ui::colors::Accent),
                       [](StuntsMissionManager& m) { m.ApplyNOS(); });
    nos->navigable = false;
    nos->gameObject()->AddComponent<KeyShortcut>()->keys = {KeyCode::LeftShift};
    mm->PlayerControls = controls;

    // Has to come before the read-out below, which hands the same object to DrivingHud.
    mm->speedParticles = gameplay::SpeedLines(canvas);

    // Speed, the gate being driven for and the boost, top left, clear of the timer and the pause button.
    GameObject* readout = ui::Node(canvas, "DrivingHud", ui::Rect::Anchored(0.0f, 1.0f, 150, -80, 260, 130));
    ui::Panel(readout, "Back", ui::Rect::Stretch(), ui::colors::Panel);
    auto* hud = readout->AddComponent<DrivingHud>();
    // The texts of the three labels are placeholders until DrivingHud writes to them.
    hud->speedTxt = ui::Label(readout, "Speed_Txt", "0 km/h", ui::Rect::Centered(0, 35, 240, 50), 38);
    hud->gateTxt = ui::Label(readout, "Gate_Txt", "Gate 1 / 1", ui::Rect::Centered(0, -8, 240, 34), 26,
                             ui::colors::TextLight);
    hud->boostTxt = ui::Label(readout, "Boost_Txt", "BOOST READY", ui::Rect::Centered(0, -44, 240, 30), 22,
                              ui::colors::TextDim);
    hud->speedLines = mm->speedParticles;
}

void BuildScreens(GameObject* canvas, StuntsMissionManager* mm, TimeManager* timer) {
    GameObject* pause = gameplay::Screen(canvas, "PauseScreen", "PAUSED", ui::colors::Accent);
    Bind(ui::Button(pause, "Resume_Btn", "RESUME", ui::Rect::Centered(0, 60, 320, 80), ui::colors::Good),
         [](StuntsMissionManager& m) { m.Resume(); })
        ->cancel = true;  // the back key resumes
    Bind(ui::Button(pause, "PauseRestart_Btn", "RESTART", ui::Rect::Centered(0, -40, 320, 80)),
         [](StuntsMissionManager& m) { m.Restart(); });
    Bind(ui::Button(pause, "PauseHome_Btn", "HOME", ui::Rect::Centered(0, -140, 320, 80),
                    ui::colors::ButtonDark),
         [](StuntsMissionManager& m) { m.Home(); });
    // Screen returns the inner card, and the manager needs the object round it in order to switch
    // the entire screen. The failed and complete screens are stored through their parent for the
    // same reason.
    mm->PauseScreen = pause->transform().parent()->gameObject();

    GameObject* failed = gameplay::Screen(canvas, "MissionFailedScreen", "MISSION FAILED", ui::colors::Bad);
    // Starts empty; the reason is filled in through FailReason_Txt.
    mm->FailReason_Txt = ui::Label(failed, "FailReason_Txt", "", ui::Rect::Centered(0, 140, 680, 44), 32,
                                   ui::colors::TextLight);
    Bind(ui::Button(failed, "Revive_Btn", "REVIVE (VIDEO)", ui::Rect::Centered(0, 60, 380, 80),
                    ui::colors::Good),
         [](StuntsMissionManager& m) { m.RevivePlayer(); });
    Bind(ui::Button(failed, "FailedRestart_Btn", "RESTART", ui::Rect::Centered(0, -40, 380, 80)),
         [](StuntsMissionManager& m) { m.Restart(); });
    Bind(ui::Button(failed, "FailedHome_Btn", "HOME", ui::Rect::Centered(0, -140, 380, 80),
                    ui::colors::ButtonDark),
         [](StuntsMissionManager& m) { m.Home(); });
    mm->MissionFailedScreen = failed->transform().parent()->gameObject();

    GameObject* complete =
        gameplay::Screen(canvas, "MissionCompleteScreen", "LEVEL COMPLETE", ui::colors::Good);
    GameObject* stars = ui::Node(complete, "Stars", ui::Rect::Centered(0, 120, 300, 70));
    auto* award = stars->AddComponent<StarAward>();
    // The stars stand at x = -90, 0 and 90, each 72 wide with 18 between them. The pop-in takes
    // 0.3 seconds and starts 0.15 later for each star, so the third runs from 0.3 to 0.6.
    for (int i = 0; i < 3; ++i) {
        Image* s = ui::Panel(stars, "Star" + std::to_string(i),
                             ui::Rect::Centered(-90.0f + 90.0f * i, 0, 72, 72), Color::White());
        s->sprite = menu_art::Star();
        Tween::Scale(s->gameObject(), Vec3(0.2f), Vec3(1.0f), 0.3f)->delay = 0.15f * i;
        // Hidden until awarded. The list keeps them in order from left to right, so its index is
        // the star's position.
        s->gameObject()->SetActive(false);
        award->stars.emplace_back(s->gameObject());
    }
    // Ties the award on the complete screen to the timer, which is why this function needs the
    // TimeManager.
    timer->starFx = award;
    ui::Label(complete, "CashLabel", "CASH", ui::Rect::Centered(-120, 40, 200, 40), 26, ui::colors::TextDim);
    mm->Cash_Reward_Txt =
        ui::Label(complete, "Cash_Reward_Txt", "0", ui::Rect::Centered(-120, 0, 200, 50), 38);
    ui::Label(complete, "DiamondLabel", "DIAMONDS", ui::Rect::Centered(120, 40, 200, 40), 26,
              ui::colors::TextDim);
    // Empty at first, and set below the row of buttons.
    mm->Wallet_Txt =
        ui::Label(complete, "Wallet_Txt", "", ui::Rect::Centered(0, -235, 400, 30), 24, ui::colors::TextDim);
    mm->Diamond_Reward_Txt =
        ui::Label(complete, "Diamond_Reward_Txt", "0", ui::Rect::Centered(120, 0, 200, 50), 38);
    Bind(ui::Button(complete, "Bonus_Btn", "+100 CASH (VIDEO)", ui::Rect::Centered(0, -70, 380, 70),
                    ui::colors::Accent),
         [](StuntsMissionManager& m) { m.RewardedVideo(); });
    Bind(ui::Button(complete, "NextBtn", "NEXT", ui::Rect::Centered(220, -170, 200, 80), ui::colors::Good),
         [](StuntsMissionManager& m) { m.Next(); });
    Bind(ui::Button(complete, "CompleteRestart_Btn", "RESTART", ui::Rect::Centered(0, -170, 200, 80)),
         [](StuntsMissionManager& m) { m.Restart(); });
    Bind(ui::Button(complete, "CompleteHome_Btn", "HOME", ui::Rect::Centered(-220, -170, 200, 80),
                    ui::colors::ButtonDark),
         [](StuntsMissionManager& m) { m.Home(); });
    // Finds the button by the name used above. The result is used unchecked, so the two strings
    // must stay the same.
    mm->NextBtn = complete->transform().Find("NextBtn")->gameObject();
    mm->MissionCompleteScreen = complete->transform().parent()->gameObject();
}

}  // namespace

void BuildStuntsScene() {
    GameObject* root = GameObject::Create("StuntsMissionManager");
    // Comes first, because the helpers below write into this component. The advert clock and the
    // focus-loss pause share its object and so its lifetime.
    auto* mm = root->AddComponent<StuntsMissionManager>();
    root->AddComponent<FullScreenAdClock>();
    root->AddComponent<PauseOnFocusLoss>();
    // Only the level played is read and built, when the manager creates it; its file is read on a worker
    // thread while the rest of the scene is built.
    auto played = [](const char* mode, const char* selected) {
        // Gives the selected event only if that mode's flag is 1, otherwise -1. With stunts = 1, a
        // selected stunt event of 3 and megastunts = 0, the two calls below get 3 and -1, so no
        // mega ramp counts as the one played. A mode that was never saved reads as 0 and also
        // gives -1; a missing selection means event 0.
        return PlayerPrefs::GetInt(mode, 0) == 1 ? PlayerPrefs::GetInt(selected, 0) : -1;
    };
    // Both lists are filled whichever mode is played; the second argument singles out the course
    // that is wanted.
    mm->Missions = CourseLibrary::LazyTemplates(
        CourseLibrary::kStuntsFolder, played(ProfileKeys::stunts, ProfileKeys::CurrentSelectedStuntEvent));
    mm->MegaMissions = CourseLibrary::LazyTemplates(
        CourseLibrary::kMegaRampsFolder,
        played(ProfileKeys::megastunts, ProfileKeys::CurrentSelectedMegaStuntEvent));
    // Lives on its own object and is created before the HUD and the screens, since both store
    // labels or effects in it.
    auto* timer = GameObject::Create("TimeManager")->AddComponent<TimeManager>();

    BuildWorld(mm);
    GameObject* canvas = ui::Canvas("GameplayCanvas");
    BuildHud(canvas, mm, timer);
    BuildScreens(canvas, mm, timer);
    // Must follow BuildHud and BuildScreens. Run earlier, it would find neither the driving HUD
    // nor the pause button, and with MissionCompleteScreen still unset it would add no replay
    // button.
    BuildGhostAndReplay(root, canvas, mm);
    BuildLoadingScreen();
}

}  // namespace scenes
