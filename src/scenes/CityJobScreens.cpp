/*
 * Builds the taxi and speed camera screens of the city mode and stores them in the fields of the
 * Gameplay_Handler passed in, through which they are shown later. The panels and effects start
 * hidden. Buttons call back through Gameplay_Handler::instance, looked up at the moment of the
 * click, while tween and animation callbacks hold Refs to the components they call. The
 * speedometer is the exception: it hangs under the handler's MobileControls, starts visible and is
 * not stored in the handler.
 */
#include "scenes/CityJobScreens.h"

#include <cmath>

#include "city/Gameplay_Handler.h"
#include "city/speedcam/SpeedCamFailedAnimHandler.h"
#include "city/speedcam/SpeedMeterContainer.h"
#include "city/speedcam/enableCurrentSpeed.h"
#include "city/speedcam/enableRequiredSpeed.h"
#include "city/speedcam/flashScript.h"
#include "city/speedcam/resetAnimation.h"
#include "city/taxi/Dropout_Trigger.h"
#include "platform/Animator.h"
#include "platform/KeyShortcut.h"
#include "platform/Tween.h"
#include "scenes/UiFactory.h"
#include "shell/ShowWhileActive.h"

using namespace platform;

namespace scenes {
namespace {

const Color kTaxiYellow{1.0f, 0.78f, 0.08f, 1};

// Links a button to a handler method. The handler is looked up on each click instead of being
// captured, so a click without one does nothing and a click after a change of handler reaches the
// current one. The button is returned so that calls can be nested, as in Confirmed(Bind(...)).
Button* Bind(Button* b, void (Gameplay_Handler::*action)()) {
    b->onClick.Add([action] {
        if (Gameplay_Handler::instance) (Gameplay_Handler::instance->*action)();
    });
    return b;
}

// The panels' one button answers the confirm key (Enter, or what the player bound to it) as well, but
// not from under the pause screen.
Button* Confirmed(Button* b) {
    auto* key = b->gameObject()->AddComponent<KeyShortcut>();
    key->keys = {KeyCode::Return};
    // Asks for the pause state at the time of the call. Without a handler the key is refused; a
    // handler with no PauseScreen counts as not paused.
    key->allowed = [] {
        const Gameplay_Handler* h = Gameplay_Handler::instance;
        return h && !(h->PauseScreen && h->PauseScreen->activeSelf());
    };
    return b;
}

// A card with a title, a line of text and one button; hidden until its moment.
GameObject* Card(GameObject* canvas, const char* name, const ui::Rect& rect, const char* title,
                 const std::string& body, const char* buttonName, const char* buttonText,
                 void (Gameplay_Handler::*action)()) {
    Image* card = ui::Panel(canvas, name, rect);
    GameObject* go = card->gameObject();
    Tween::Scale(go, Vec3(0.7f), Vec3(1.0f), 0.3f)->ease = Ease::OutBack;
    // The contents are placed from the card's centre by its height. At 330 the title sits 120
    // above the centre, the body is 140 tall and the button sits 110 below. A card must be taller
    // than 190 to leave the body any room.
    const float h = rect.size.y;
    ui::Label(go, "Title", title, ui::Rect::Centered(0, h * 0.5f - 45, rect.size.x - 40, 60), 40,
              kTaxiYellow);
    ui::Label(go, "Body", body, ui::Rect::Centered(0, 0, rect.size.x - 50, h - 190), 24);
    Confirmed(Bind(ui::Button(go, buttonName, buttonText, ui::Rect::Centered(0, -h * 0.5f + 55, 280, 72),
                              ui::colors::Good),
                   action));
    go->SetActive(false);
    return go;
}

void BuildTaxiScreens(GameObject* canvas, Gameplay_Handler* h) {
    // Both the offer and the completion card quote this one constant, so they cannot disagree.
    const std::string fare = std::to_string(Dropout_Trigger::kFare);
    h->TaxiMissionStartPanel =
        Card(canvas, "TaxiMissionStartPanel", ui::Rect::Anchored(1, 0.5f, -250, 40, 440, 330), "TAXI JOB",
             "A passenger is waiting.\nTake her to her stop for " + fare + "$.", "TaxiAccept_Btn", "ACCEPT",
             &Gameplay_Handler::StartInstruction_TaxiMission);
    // The second step of the job: ACCEPT on the first card only asks for these instructions, and
    // the mission's own start method is called from START here.
    h->TaxiInstructionPanel = Card(
        canvas, "TaxiInstructionPanel", ui::Rect::Centered(0, 40, 640, 380), "HOW IT WORKS",
        "Stop in the yellow pick-up bay until the gauge is full.\nWait while she gets in, then drive to the "
        "green beacon.",
        "TaxiStart_Btn", "START", &Gameplay_Handler::Start_TaxiMission);
    h->TaxiMissionCompletePanel =
        Card(canvas, "TaxiMissionCompletePanel", ui::Rect::Centered(0, 40, 560, 360), "JOB DONE",
             "Passenger delivered.\n+" + fare + "$", "TaxiContinue_Btn", "CONTINUE",
             &Gameplay_Handler::TaxiMissionCompleteContinue);

    // The pick-up gauge: a ring that fills while the car stands in the bay.
    GameObject* gauge = ui::Node(canvas, "ParkingGauge", ui::Rect::Anchored(0.5f, 0.5f, 0, 150, 150, 150));
    Image* back = ui::Panel(gauge, "Back", ui::Rect::Stretch(), Color(0.05f, 0.07f, 0.11f, 0.7f));
    back->raycastTarget = false;
    // Inset by 10, so a rim of the dark disc shows round the ring.
    Image* fill = ui::Panel(gauge, "ParkingImage", ui::Rect::Stretch(10), kTaxiYellow);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    // Starts empty; with a radial fill this is the share of the full circle, so 0.25 would show a
    // quarter.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    ui::Label(fill->gameObject(), "Caption", "PICK-UP", ui::Rect::Centered(0, 0, 140, 40), 24);
    fill->gameObject()->SetActive(false);
    h->ParkingImage = fill;
    // The dark disc behind the ring comes and goes with it.
    auto* follow = gauge->AddComponent<ShowWhileActive>();
    // The follower sits on the gauge node, not on the disc it controls, so hiding the disc does
    // not hide the follower as well.
    follow->target = back->gameObject();
    follow->source = fill->gameObject();
    // Hidden to match the ring's own starting state, so no bare disc shows before the follower
    // first runs.
    back->gameObject()->SetActive(false);

    Image* bg = ui::Panel(canvas, "TaxiDestination_BG", ui::Rect::Anchored(0.5f, 1, 0, -60, 360, 64),
                          Color(0.05f, 0.07f, 0.11f, 0.85f));
    bg->gameObject()->SetActive(false);
    h->TaxiDestination_BG = bg->gameObject();
    Text* distance = ui::Label(canvas, "TaxiCheckPointDestination", "",
                               ui::Rect::Anchored(0.5f, 1, 0, -60, 340, 56), 32, Color(0.3f, 1, 0.45f, 1));
    // Only the text component is switched off here, while the background's whole object is
    // deactivated. The two are siblings, so showing the readout takes both steps: enabling the
    // text and activating the background.
    distance->SetEnabled(false);
    h->TaxiCheckPointDestination = distance;

    // Sparkles round the job-complete panel, each pulsing on its own beat.
    GameObject* confetti = ui::Node(canvas, "VictoryEffects", ui::Rect::Stretch());
    const Color colours[] = {kTaxiYellow, ui::colors::Good, ui::colors::Button, ui::colors::Bad};
    for (int i = 0; i < 18; ++i) {
        // Steps of 0.35 radians take 18 sparks almost once round (the last is at 5.95 of 6.28).
        // The radius cycles through 330, 370 and 410, and x is stretched by 1.5 to suit the wide
        // panel, whose centre is also 40 up. Spark 4 has angle 1.4 and radius 370, so it lands
        // near (94, 405), clear of the panel.
        const float angle = 0.35f * float(i), radius = 330.0f + 40.0f * float(i % 3);
        Image* bit =
            ui::Panel(confetti, "Spark",
                      ui::Rect::Centered(radius * std::cos(angle) * 1.5f, 40 + radius * std::sin(angle),
                                         18 + 4 * float(i % 4), 18 + 4 * float(i % 4)),
                      colours[i % 4]);
        bit->raycastTarget = false;
        // The length cycles every 5 sparks and the delay every 7, so a pair of the two would
        // repeat only after 35 and no two of the 18 pulse alike.
        Tween* pulse = Tween::Scale(bit->gameObject(), Vec3(0.3f), Vec3(1.3f), 0.45f + 0.07f * float(i % 5));
        // Minus one repeats without end, and Yoyo runs each second pass backwards, so a spark
        // shrinks smoothly instead of jumping back to its small size.
        pulse->loops = -1;
        pulse->loopType = LoopType::Yoyo;
        pulse->delay = 0.05f * float(i % 7);
    }
    confetti->SetActive(false);
    h->VictoryEffects = confetti;
}

void BuildFlash(GameObject* canvas, Gameplay_Handler* h) {
    Image* flash = ui::Panel(canvas, "FlashScreen", ui::Rect::Stretch(), Color(1, 1, 1, 1));
    // The flash covers the whole canvas, so taking presses would block the buttons beneath it
    // until it had faded.
    flash->raycastTarget = false;
    GameObject* go = flash->gameObject();
    Tween* fade = Tween::Fade(go, 1.0f, 0.0f, 0.35f);
    // Its own clock: the celebration freezes game time half a second after the flash.
    fade->ignoreTimeScale = true;
    fade->ease = Ease::OutQuad;  // bright at once, then quickly fading
    auto* off = go->AddComponent<flashScript>();
    // The callback keeps a Ref and tests it before the call, so a component destroyed during the
    // fade is not called.
    Ref<flashScript> ref(off);
    fade->onComplete.Add([ref] {
        if (ref) ref->DisableFlash();
    });
    go->SetActive(false);
    h->FlashScreen = go;
}

void BuildSpeedCamSuccess(GameObject* canvas, Gameplay_Handler* h) {
    // Laid out by hand because Card gives back only the object: this panel needs its tween, to set
    // the clock, and its reward label, to store in the handler.
    Image* card = ui::Panel(canvas, "SpeedCamSuccessPanel", ui::Rect::Centered(0, 40, 560, 360));
    GameObject* go = card->gameObject();
    Tween* pop = Tween::Scale(go, Vec3(0.6f), Vec3(1.0f), 0.3f);
    pop->ease = Ease::OutBack;
    pop->ignoreTimeScale = true;  // the game is frozen while it shows
    ui::Label(go, "Title", "SPEED CAMERA", ui::Rect::Centered(0, 135, 520, 60), 42, kTaxiYellow);
    ui::Label(go, "Caption", "Fast enough!", ui::Rect::Centered(0, 70, 520, 40), 26);
    // Starts empty; the reward is known only after a pass, so the text is left to be set through
    // the handler.
    h->SpeedCamRewardText =
        ui::Label(go, "SpeedCamRewardText", "", ui::Rect::Centered(0, 5, 400, 70), 56, ui::colors::Good);
    Confirmed(Bind(ui::Button(go, "SpeedCamContinue_Btn", "CONTINUE", ui::Rect::Centered(0, -120, 280, 72),
                              ui::colors::Good),
                   &Gameplay_Handler::SpeedCamSuccess_Continue));
    go->SetActive(false);
    h->SpeedCamSuccessPanel = go;
}

// The failed pass: a warning, then the car's speed, then the speed asked for, on the animation's cues.
void BuildSpeedCamFailed(GameObject* canvas, Gameplay_Handler* h) {
    GameObject* go = ui::Node(canvas, "SpeedCamFailedAnim", ui::Rect::Anchored(0.5f, 1, 0, -170, 520, 120));
    Image* back = ui::Panel(go, "Back", ui::Rect::Stretch(), Color(0.45f, 0.05f, 0.05f, 0.85f));
    back->raycastTarget = false;
    Text* warning = ui::Label(go, "WarningText", "TOO SLOW FOR THE CAMERA!", ui::Rect::Stretch(10), 32);
    // This node and the required speed below fill the same area as the warning, so only one of the
    // three should be visible at a time.
    GameObject* current = ui::Node(go, "CurrentSpeed", ui::Rect::Stretch());
    ui::Label(current, "Caption", "YOUR SPEED", ui::Rect::Centered(0, 28, 500, 36), 24, ui::colors::TextDim);
    h->SpeedCamCurrentSpeedText =
        ui::Label(current, "SpeedCamCurrentSpeedText", "", ui::Rect::Centered(0, -18, 500, 56), 44);
    GameObject* required = ui::Node(go, "RequiredSpeed", ui::Rect::Stretch());
    ui::Label(required, "Caption", "REQUIRED", ui::Rect::Centered(0, 28, 500, 36), 24, ui::colors::TextDim);
    h->SpeedCamRequiredSpeedText = ui::Label(required, "SpeedCamRequiredSpeedText", "",
                                             ui::Rect::Centered(0, -18, 500, 56), 44, kTaxiYellow);
    // Leaves the warning as the only text showing when the banner first appears.
    current->SetActive(false);
    required->SetActive(false);

    // Receives the three views the sequence switches between. The small components added next
    // supply the methods that the animation's events call.
    auto* handler = go->AddComponent<SpeedCamFailedAnimHandler>();
    handler->WarningText = warning->gameObject();
    handler->CurrentSpeed = current;
    handler->RequiredSpeed = required;
    auto* showCurrent = go->AddComponent<enableCurrentSpeed>();
    auto* showRequired = go->AddComponent<enableRequiredSpeed>();
    auto* reset = go->AddComponent<resetAnimation>();
    auto* anim = go->AddComponent<Animator>();
    // The warning has the first second to itself, the car's speed follows from 1.0 to 2.2 and the
    // required speed from 2.2 to 3.6. The reset cue falls exactly on the clip's length, so
    // shortening the clip means moving that cue forward too.
    anim->AddState(
        "FailedPass",
        AnimationClip{"FailedPass",
                      3.6f,
                      false,
                      {{1.0f, "EnableCurrentSpeed"}, {2.2f, "EnableRequiredSpeed"}, {3.6f, "ResetAnim"}}});
    Ref<enableCurrentSpeed> a(showCurrent);
    Ref<enableRequiredSpeed> b(showRequired);
    Ref<resetAnimation> c(reset);
    // Cues and callbacks are joined only by their names, so each string must match the one in the
    // clip above exactly.
    anim->BindEvent("EnableCurrentSpeed", [a] {
        if (a) a->EnableCurrentSpeed();
    });
    anim->BindEvent("EnableRequiredSpeed", [b] {
        if (b) b->EnableRequiredSpeed();
    });
    anim->BindEvent("ResetAnim", [c] {
        if (c) c->ResetAnim();
    });
    go->SetActive(false);
    h->SpeedCamFailedAnim = go;
}

// Takes the driving controls as parent instead of the canvas, so the speedometer appears and
// disappears with them. The SpeedMeterContainer on it holds the links to its parts.
void BuildSpeedometer(GameObject* controls) {
    GameObject* go = ui::Node(controls, "SpeedMeterContainer", ui::Rect::Anchored(0.5f, 0, 0, 150, 380, 90));
    Image* back = ui::Panel(go, "Back", ui::Rect::Stretch(), Color(0.05f, 0.07f, 0.11f, 0.75f));
    back->raycastTarget = false;
    Slider* speed = ui::Slider(go, "SpeedMeter", ui::Rect::Centered(-40, 10, 260, 22));
    Slider* rpm = ui::Slider(go, "RpmMeter", ui::Rect::Centered(-40, -24, 260, 10));
    // These sliders serve as gauges: the player must not be able to drag them.
    speed->interactable = rpm->interactable = false;
    Text* figure = ui::Label(go, "Speed_text", "0", ui::Rect::Centered(140, 12, 90, 50), 40);
    ui::Label(go, "Unit", "KM/H", ui::Rect::Centered(140, -24, 90, 24), 18, ui::colors::TextDim);
    auto* meter = go->AddComponent<SpeedMeterContainer>();
    meter->SpeedMeter = speed;
    meter->RpmMeter = rpm;
    // The coloured bar is found by name, so ui::Slider has to keep a child called Fill with an
    // Image on it. The same holds for the rpm bar.
    meter->SpeedFill_img = speed->gameObject()->transform().Find("Fill")->gameObject()->GetComponent<Image>();
    meter->RpmFill_img = rpm->gameObject()->transform().Find("Fill")->gameObject()->GetComponent<Image>();
    meter->Speed_text = figure;
}

}  // namespace

// The handler must not be null, since its fields are written throughout. Call this once its
// MobileControls is set, or the speedometer is left out.
void BuildCityJobScreens(GameObject* canvas, Gameplay_Handler* h) {
    BuildTaxiScreens(canvas, h);
    BuildSpeedCamFailed(canvas, h);
    BuildSpeedCamSuccess(canvas, h);
    // Without driving controls there is no parent for the speedometer, so it is skipped and the
    // other screens are still built.
    if (h->MobileControls) BuildSpeedometer(h->MobileControls.get());
    // Comes last, so the white screen follows the other job screens among the canvas's children
    // and lies over them.
    BuildFlash(canvas, h);
}

}  // namespace scenes
