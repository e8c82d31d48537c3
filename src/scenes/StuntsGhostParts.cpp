/*
 * Adds the ghost race and the run replay to the stunts scene as two components on the root object,
 * and builds the widgets they drive. BuildGhostAndReplay finds the driving HUD, the pause button
 * and the complete screen's card by name, so those have to be built first. The replay buttons call
 * RunReplay through its current instance at the time of the click.
 */
#include "scenes/StuntsGhostParts.h"

#include "missions/StuntsMissionManager.h"
#include "missions/ghost/GhostRace.h"
#include "missions/ghost/RunReplay.h"
#include "platform/KeyShortcut.h"
#include "scenes/UiFactory.h"

using namespace platform;

namespace scenes {
namespace {

// Takes a RunReplay method and calls it on the instance; without an instance the click does
// nothing. These buttons also stay out of keyboard focus.
Button* Bind(Button* b, void (RunReplay::*action)()) {
    b->onClick.Add([action] {
        if (RunReplay::instance) (RunReplay::instance->*action)();
    });
    b->navigable = false;
    return b;
}

Text* LabelOf(Button* b) {
    Transform* t = b->gameObject()->transform().Find("Text");
    // Null when the button has no child called "Text"; the result is stored as it is, so
    // pauseLabel and cameraLabel may be null.
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

void BuildReplayBar(GameObject* canvas, RunReplay* replay) {
    // Clear of the banner advert along the bottom edge.
    Image* bar = ui::Panel(canvas, "ReplayBar", ui::Rect::Anchored(0.5f, 0.0f, 0, 165, 940, 100));
    ui::Label(bar->gameObject(), "Replay_Title", "REPLAY", ui::Rect::Centered(-365, 0, 180, 60), 34,
              ui::colors::Accent);
    Button* pause = Bind(ui::Button(bar->gameObject(), "ReplayPause_Btn", "PAUSE",
                                    ui::Rect::Centered(-135, 0, 220, 70), ui::colors::Good),
                         &RunReplay::TogglePause);
    pause->gameObject()->AddComponent<KeyShortcut>()->keys = {KeyCode::Space};
    Button* camera = Bind(ui::Button(bar->gameObject(), "ReplayCamera_Btn", "CINEMATIC VIEW",
                                     ui::Rect::Centered(115, 0, 260, 70)),
                          &RunReplay::SwitchCamera);
    camera->gameObject()->AddComponent<KeyShortcut>()->keys = {KeyCode::C};
    Button* close = Bind(ui::Button(bar->gameObject(), "ReplayClose_Btn", "CLOSE",
                                    ui::Rect::Centered(350, 0, 170, 70), ui::colors::ButtonDark),
                         &RunReplay::Close);
    close->cancel = true;  // the back key leaves the replay
    replay->bar = bar->gameObject();
    replay->pauseLabel = LabelOf(pause);
    replay->cameraLabel = LabelOf(camera);
    // Starts hidden; RunReplay reaches it through its bar field.
    bar->gameObject()->SetActive(false);
}

}  // namespace

void BuildGhostAndReplay(GameObject* root, GameObject* canvas, StuntsMissionManager* mm) {
    auto* race = root->AddComponent<GhostRace>();
    // Under the timer, where the eye already is at a gate.
    race->diffText =
        ui::Label(canvas, "GhostDiff_Txt", "", ui::Rect::Anchored(0.5f, 1.0f, 0, -118, 260, 56), 44);

    auto* replay = root->AddComponent<RunReplay>();
    BuildReplayBar(canvas, replay);
    // These names must match the ones used when the HUD is built. A name that is not found is
    // skipped silently, and that object is then missing from drivingOnly.
    for (const char* name : {"DrivingHud", "Pause_Btn"})
        if (Transform* t = canvas->transform().Find(name)) replay->drivingOnly.emplace_back(t->gameObject());
    Transform* card =
        mm->MissionCompleteScreen ? mm->MissionCompleteScreen->transform().Find("Card") : nullptr;
    // Without a complete screen or its card there is nowhere to put the button, so replay->button
    // is not set; the ghost and the replay bar are already in place.
    if (!card) return;
    Button* open = Bind(ui::Button(card->gameObject(), "Replay_Btn", "REPLAY",
                                   ui::Rect::Centered(275, -70, 150, 70), ui::colors::Accent),
                        &RunReplay::Play);
    replay->button = open->gameObject();
}

}  // namespace scenes
