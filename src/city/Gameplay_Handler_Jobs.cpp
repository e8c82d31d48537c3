// The city controller's side of the taxi jobs and the speed cameras: the screens, sounds and camera
// moves those components ask for through Gameplay_Handler::instance.
#include "city/Gameplay_Handler.h"
#include "city/taxi/TaxiMission_Handler.h"
#include "city/taxi/TaxiMissions_Parent.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {
// Scene references are optional in these sequences: an unset one is skipped and the remaining
// steps still run.
void SetShown(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void Play(const Ref<AudioSource>& s) {
    if (s) s->Play();
}
void Stop(const Ref<AudioSource>& s) {
    if (s) s->Stop();
}
}  // namespace

// Opens a job with its instructions and clears the map of other jobs. The mission itself does not
// appear until Start_TaxiMission.
void Gameplay_Handler::StartInstruction_TaxiMission() {
    SetShown(CurrentMissionTrigger, false);
    TaxiMissionActive = true;
    SetShown(TaxiMissionStartPanel, false);
    SetShown(TaxiInstructionPanel, true);
    DisableMissionTriggers();
}

void Gameplay_Handler::Start_TaxiMission() {
    SetShown(TaxiInstructionPanel, false);
    if (TaxiMissions_Parent::instance) {
        TaxiMissions_Parent::instance->ShowTaxiMission();
    } else {
        Log::Error("Start_TaxiMission: the city has no taxi missions.");
    }
}

// Undoes what Dropout_Trigger did on arrival: the body takes forces again, and the controls, chase
// camera and gameplay music return.
void Gameplay_Handler::TaxiMissionCompleteContinue() {
    SetShown(TaxiMissionCompletePanel, false);
    if (currentPlayer)
        if (auto* body = currentPlayer->GetComponent<Rigidbody>()) body->SetKinematic(false);
    SetShown(MobileControls, true);
    SetShown(VictoryEffects, false);
    if (TaxiMission_Handler* job = TaxiMission_Handler::instance) {
        // The object's name is the save key, so renaming a job's object loses the record that it
        // was done.
        PlayerPrefs::SetInt(job->gameObject()->name, 1);
        // Hiding the job hides its drop-off, which takes the distance read-out off the screen.
        job->gameObject()->SetActive(false);
    }
    EnableMissionTriggers();
    Play(GameplayMusic);
    if (PlayerCamera) PlayerCamera->SetMode(VehicleCamera::Mode::Chase);
    Stop(MissionComplete);
    TaxiMissionActive = false;
}

void Gameplay_Handler::EnableMissionTriggers() {
    isMissionActive = false;
    SetShown(MissionTriggers, true);
    SetShown(gameplaylevels, true);
    SetShown(Traffic, true);
}

// Traffic is hidden along with the triggers for the length of the job; EnableMissionTriggers is
// the exact reverse and must follow.
void Gameplay_Handler::DisableMissionTriggers() {
    isMissionActive = true;
    SetShown(MissionTriggers, false);
    SetShown(gameplaylevels, false);
    SetShown(Traffic, false);
}

// Begins the celebration. The caller has to fill SpeedCamRewardText beforehand, since nothing here
// writes it.
void Gameplay_Handler::SpeedCamSuccess() {
    speedCamCelebrating_ = true;
    Play(SpeedCamSuccess_Sfx);
    SetShown(MobileControls, false);
    if (CinematicCameraSystem)
        if (auto* view = CinematicCameraSystem->GetComponentInChildren<Camera>())
            view->fieldOfView = kSpeedCamFieldOfView;
    if (PlayerCamera) PlayerCamera->SetMode(VehicleCamera::Mode::Cinematic);
    StartRoutine(SpeedCamSuccessDelay());
}

// Real time: the game is frozen between the two waits.
Routine Gameplay_Handler::SpeedCamSuccessDelay() {
    co_await WaitSecondsRealtime{0.5};
    // The car rolls on for the first half second and stops here. The scale stays 0 until
    // SpeedCamSuccess_Continue sets it back to 1.
    Time::SetTimeScale(0);
    speedCamFrozen_ = true;
    // Counted from the freeze, so the panel and its music arrive 0.5 + 1.0 = 1.5 s after the pass.
    co_await WaitSecondsRealtime{1.0};
    Play(SpeedCamSuccess_Music);
    Stop(GameplayMusic);
    SetShown(SpeedCamSuccessPanel, true);
}

// Reverses SpeedCamSuccess and its routine. Without the time scale reset the game would stay
// frozen behind the closed panel.
void Gameplay_Handler::SpeedCamSuccess_Continue() {
    Stop(SpeedCamSuccess_Sfx);
    Stop(SpeedCamSuccess_Music);
    speedCamCelebrating_ = speedCamFrozen_ = false;
    SetShown(MobileControls, true);
    Time::SetTimeScale(1);
    Play(GameplayMusic);
    SetShown(SpeedCamSuccessPanel, false);
    if (PlayerCamera) PlayerCamera->ReturnToDrivingView();
}
