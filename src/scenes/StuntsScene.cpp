#include "missions/CourseLibrary.h"
#include "missions/OnScreenPedal.h"
#include "missions/StarAward.h"
#include "scenes/MenuArt.h"
#include "missions/StuntsMissionManager.h"
#include "missions/TimeManager.h"
#include "platform/Audio.h"
#include "platform/Meshes.h"
#include "platform/Tween.h"
#include "platform/vehicle/VehicleCamera.h"
#include "props/EffectTimeout.h"
#include "scenes/GameScenes.h"
#include "scenes/UiFactory.h"

using namespace platform;

namespace scenes {
namespace {

AudioSource* Sound(GameObject* parent, const std::string& name, const char* clip, const char* group,
                   bool loop) {
    GameObject* go = GameObject::Create(name, parent);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = AudioLibrary::Get(clip);
    s->loop = loop;
    s->playOnAwake = false;
    s->outputGroup = group;
    return s;
}

// A screen panel that pops in each time it is shown.
GameObject* Screen(GameObject* canvas, const std::string& name, const std::string& title,
                   const Color& accent) {
    Image* backdrop = ui::Panel(canvas, name, ui::Rect::Stretch(), ui::colors::Backdrop);
    GameObject* screen = backdrop->gameObject();
    Image* card = ui::Panel(screen, "Card", ui::Rect::Centered(0, 0, 720, 520));
    Tween::Scale(card->gameObject(), Vec3(0.6f), Vec3(1.0f), 0.35f)->ease = Ease::OutBack;
    ui::Label(card->gameObject(), "Title", title, ui::Rect::Centered(0, 200, 680, 80), 54, accent);
    screen->SetActive(false);
    return card->gameObject();
}

Button* Bind(Button* b, std::function<void(StuntsMissionManager&)> action) {
    b->onClick.Add([action] {
        if (StuntsMissionManager::instance) action(*StuntsMissionManager::instance);
    });
    return b;
}

void BuildWorld(StuntsMissionManager* mm) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 1.1f;

    GameObject* rig = GameObject::Create("PlayerCamera");
    auto* cam = rig->AddComponent<VehicleCamera>();
    mm->PlayerCamera = cam;

    GameObject* victory = GameObject::Create("VictoryEffects");
    auto gold = std::make_shared<Material>("confetti");
    gold->SetColor(Color(1, 0.85f, 0.2f, 1));
    for (int i = 0; i < 6; ++i) {
        GameObject* bit = GameObject::Create("Confetti_" + std::to_string(i), victory);
        bit->transform().SetLocalPosition(Vec3(-5.0f + 2.0f * i, 3.0f, 0));
        auto* r = bit->AddComponent<MeshRenderer>();
        r->mesh = meshes::Box(Vec3(0.3f));
        r->SetMaterial(gold);
        Tween::LocalMove(bit, Vec3(-5.0f + 2.0f * i, 3.0f, 0), Vec3(-5.0f + 2.0f * i, 8.0f, 0), 1.5f)->loops =
            -1;
    }
    victory->SetActive(false);
    mm->VictoryEffects = victory;

    GameObject* audio = GameObject::Create("Audio");
    mm->GameplayMusic = Sound(audio, "GameplayMusic", "music_drive", platform::AudioMixer::kMusic, true);
    mm->GameplayMusic->playOnAwake = true;
    mm->FinishPoint_Horn = Sound(audio, "FinishPoint_Horn", "horn", platform::AudioMixer::kSfx, false);
    mm->FinishPoint_Music = Sound(audio, "FinishPoint_Music", "finish", platform::AudioMixer::kMusic, false);
    mm->FailedAudio = Sound(audio, "FailedAudio", "fail", platform::AudioMixer::kSfx, false);
}

void BuildHud(GameObject* canvas, StuntsMissionManager* mm, TimeManager* timer) {
    GameObject* timerUi = ui::Node(canvas, "TimerUI", ui::Rect::Anchored(0.5f, 1.0f, 0, -50, 260, 70));
    ui::Panel(timerUi, "Back", ui::Rect::Stretch(), ui::colors::Panel);
    timer->minuteTxt = ui::Label(timerUi, "MinuteTxt", "00", ui::Rect::Centered(-50, 0, 80, 60), 44);
    ui::Label(timerUi, "Colon", ":", ui::Rect::Centered(0, 0, 20, 60), 44);
    timer->secondTxt = ui::Label(timerUi, "SecondTxt", "00", ui::Rect::Centered(50, 0, 80, 60), 44);
    timer->TimerUI = timerUi;

    Bind(ui::Button(canvas, "Pause_Btn", "II", ui::Rect::Anchored(1.0f, 1.0f, -60, -50, 80, 80)),
         [](StuntsMissionManager& m) { m.Pause(); });

    Button* engine = ui::Button(canvas, "EngineStart_Btn", "START ENGINE",
                                ui::Rect::Anchored(0.5f, 0.0f, 0, 120, 360, 100), ui::colors::Good, 32);
    Bind(engine, [](StuntsMissionManager& m) { m.StartVehicleEngine(); });
    engine->onClick.Add([] {
        if (TimeManager::instance) TimeManager::instance->startTimer();
    });
    mm->EngineStart_Btn = engine->gameObject();

    GameObject* controls = ui::Node(canvas, "PlayerControls", ui::Rect::Stretch());
    struct Pedal {
        const char* name;
        const char* label;
        TouchButton which;
        ui::Rect rect;
    };
    const Pedal pedals[] = {
        {"Left_Btn", "<", TouchButton::Left, ui::Rect::Anchored(0, 0, 100, 100, 130, 130)},
        {"Right_Btn", ">", TouchButton::Right, ui::Rect::Anchored(0, 0, 250, 100, 130, 130)},
        {"Brake_Btn", "BRAKE", TouchButton::Brake, ui::Rect::Anchored(1, 0, -260, 90, 130, 110)},
        {"Gas_Btn", "GAS", TouchButton::Gas, ui::Rect::Anchored(1, 0, -100, 110, 130, 150)},
        {"Handbrake_Btn", "HB", TouchButton::Handbrake, ui::Rect::Anchored(1, 0, -260, 220, 100, 80)},
    };
    for (const Pedal& p : pedals)
        ui::Button(controls, p.name, p.label, p.rect, ui::colors::ButtonDark)
            ->gameObject()
            ->AddComponent<OnScreenPedal>()
            ->which = p.which;
    Bind(ui::Button(controls, "NOS_Btn", "NOS", ui::Rect::Anchored(1, 0, -100, 280, 110, 110),
                    ui::colors::Accent),
         [](StuntsMissionManager& m) { m.ApplyNOS(); });
    mm->PlayerControls = controls;

    Image* lines = ui::Panel(canvas, "SpeedParticles", ui::Rect::Stretch(), Color(1, 1, 1, 0.12f));
    lines->raycastTarget = false;
    lines->gameObject()->AddComponent<EffectTimeout>()->seconds = 1.2f;
    lines->gameObject()->SetActive(false);
    mm->speedParticles = lines->gameObject();
}

void BuildScreens(GameObject* canvas, StuntsMissionManager* mm, TimeManager* timer) {
    GameObject* pause = Screen(canvas, "PauseScreen", "PAUSED", ui::colors::Accent);
    Bind(ui::Button(pause, "Resume_Btn", "RESUME", ui::Rect::Centered(0, 60, 320, 80), ui::colors::Good),
         [](StuntsMissionManager& m) { m.Resume(); });
    Bind(ui::Button(pause, "PauseRestart_Btn", "RESTART", ui::Rect::Centered(0, -40, 320, 80)),
         [](StuntsMissionManager& m) { m.Restart(); });
    Bind(ui::Button(pause, "PauseHome_Btn", "HOME", ui::Rect::Centered(0, -140, 320, 80),
                    ui::colors::ButtonDark),
         [](StuntsMissionManager& m) { m.Home(); });
    mm->PauseScreen = pause->transform().parent()->gameObject();

    GameObject* failed = Screen(canvas, "MissionFailedScreen", "MISSION FAILED", ui::colors::Bad);
    Bind(ui::Button(failed, "Revive_Btn", "REVIVE (VIDEO)", ui::Rect::Centered(0, 60, 380, 80),
                    ui::colors::Good),
         [](StuntsMissionManager& m) { m.RevivePlayer(); });
    Bind(ui::Button(failed, "FailedRestart_Btn", "RESTART", ui::Rect::Centered(0, -40, 380, 80)),
         [](StuntsMissionManager& m) { m.Restart(); });
    Bind(ui::Button(failed, "FailedHome_Btn", "HOME", ui::Rect::Centered(0, -140, 380, 80),
                    ui::colors::ButtonDark),
         [](StuntsMissionManager& m) { m.Home(); });
    mm->MissionFailedScreen = failed->transform().parent()->gameObject();

    GameObject* complete = Screen(canvas, "MissionCompleteScreen", "LEVEL COMPLETE", ui::colors::Good);
    GameObject* stars = ui::Node(complete, "Stars", ui::Rect::Centered(0, 120, 300, 70));
    auto* award = stars->AddComponent<StarAward>();
    for (int i = 0; i < 3; ++i) {
        Image* s = ui::Panel(stars, "Star" + std::to_string(i),
                             ui::Rect::Centered(-90.0f + 90.0f * i, 0, 72, 72), Color::White());
        s->sprite = menu_art::Star();
        Tween::Scale(s->gameObject(), Vec3(0.2f), Vec3(1.0f), 0.3f)->delay = 0.15f * i;
        s->gameObject()->SetActive(false);
        award->stars.emplace_back(s->gameObject());
    }
    timer->starFx = award;
    ui::Label(complete, "CashLabel", "CASH", ui::Rect::Centered(-120, 40, 200, 40), 26, ui::colors::TextDim);
    mm->Cash_Reward_Txt =
        ui::Label(complete, "Cash_Reward_Txt", "0", ui::Rect::Centered(-120, 0, 200, 50), 38);
    ui::Label(complete, "DiamondLabel", "DIAMONDS", ui::Rect::Centered(120, 40, 200, 40), 26,
              ui::colors::TextDim);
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
    mm->NextBtn = complete->transform().Find("NextBtn")->gameObject();
    mm->MissionCompleteScreen = complete->transform().parent()->gameObject();
}

}  // namespace

void BuildStuntsScene() {
    GameObject* root = GameObject::Create("StuntsMissionManager");
    auto* mm = root->AddComponent<StuntsMissionManager>();
    mm->Missions = CourseLibrary::Templates(CourseLibrary::LoadFolder(CourseLibrary::kStuntsFolder));
    mm->MegaMissions = CourseLibrary::Templates(CourseLibrary::LoadFolder(CourseLibrary::kMegaRampsFolder));
    auto* timer = GameObject::Create("TimeManager")->AddComponent<TimeManager>();

    BuildWorld(mm);
    GameObject* canvas = ui::Canvas("GameplayCanvas");
    BuildHud(canvas, mm, timer);
    BuildScreens(canvas, mm, timer);
    BuildLoadingScreen();
}

}  // namespace scenes
