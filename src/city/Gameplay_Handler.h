/*
 * Holds the state that the city's triggers share through one static pointer. A trigger fills in
 * public fields first, such as Pedestrian or SpeedCamRewardText, and then calls a method that
 * takes no arguments, so the order of those two steps matters. A taxi job runs through
 * StartInstruction_TaxiMission, Start_TaxiMission, the arrival at the drop-off and
 * TaxiMissionCompleteContinue; a paid speed camera runs through SpeedCamSuccess, its delay routine
 * and SpeedCamSuccess_Continue. Both borrow the player camera, the mobile controls and the music,
 * and their last step hands these back.
 */
#pragma once
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

// The city's controller: spawns and tunes the car, switches the scene between free roam and the police
// chase, starts the chase, answers the pause screen and the headlight buttons, trims the scene on weak
// machines, and is the hub the pedestrians (and the city's jobs) reach for sounds and the car.
class Gameplay_Handler : public platform::Component {
public:
    // Can be null, so pedestrians, speed cameras and drop-offs test it before they use the city.
    static Gameplay_Handler* instance;
    static constexpr double kTrafficLookupSeconds = 5.0;
    static constexpr double kLowEndStep = 0.07;
    static constexpr double kHighEndStep = 0.03;

    platform::Ref<platform::GameObject> PlayerSpawnPoint;
    platform::Ref<platform::GameObject> currentPlayer;
    platform::Ref<platform::GameObject> MobileControls;
    platform::Ref<platform::GameObject> EngineStart_Btn;
    platform::Ref<platform::GameObject> PauseScreen;
    platform::Ref<platform::VehicleCamera> PlayerCamera;
    platform::Ref<platform::GameObject> PoliceChaseElements;
    platform::Ref<platform::GameObject> SpeedCamerasParent;
    platform::Ref<platform::GameObject> PadestriansParent;
    platform::Ref<platform::GameObject> TransficSpawner;
    platform::Ref<platform::GameObject> TrafficSettings;
    platform::Ref<platform::GameObject> Traffic;
    platform::Ref<platform::VehicleController> car_Controller;
    std::vector<platform::Ref<platform::GameObject>> ObjectsToTweek;
    std::vector<platform::Ref<platform::Tween>> DGAnimations;
    bool CanStartChasing = false;
    platform::Ref<platform::AudioSource> GameplayMusic;

    // Pedestrians.
    platform::Template ragDollTemplate;
    // Written by RagdollConverter together with ragDollTemplate and Pedestriancol just before it
    // calls PlayDeath. The next hit overwrites all three, so they describe the latest one.
    platform::Ref<platform::GameObject> Pedestrian;
    platform::Ref<platform::Collider> Pedestriancol;
    // One source shared by the pedestrians: MalePadestrian moves it to its own position before
    // asking for the shout.
    platform::Ref<platform::AudioSource> StreetFx;
    std::vector<platform::AudioClipPtr> MenFx;
    std::vector<platform::AudioClipPtr> WomenFx;

    // Taxi jobs.
    int MissionTriggerIndex = 0;
    platform::Ref<platform::GameObject> CurrentMissionTrigger;
    platform::Ref<platform::GameObject> TaxiMissionStartPanel;
    platform::Ref<platform::GameObject> TaxiInstructionPanel;
    platform::Ref<platform::GameObject> MissionTriggers;
    platform::Ref<platform::GameObject> gameplaylevels;
    platform::Ref<platform::GameObject> TaxiMissionCompletePanel;
    platform::Ref<platform::GameObject> TaxiDestination_BG;
    // DropoutCheckPoint rewrites the text as the car moves, while Dropout_Trigger switches it on
    // and off with the drop-off.
    platform::Ref<platform::Text> TaxiCheckPointDestination;
    platform::Ref<platform::GameObject> VictoryEffects;
    platform::Ref<platform::Image> ParkingImage;
    platform::Ref<platform::AudioSource> ParkingAudio;
    platform::Ref<platform::AudioSource> FinishPoint;
    // Starts a delay after FinishPoint has sounded on arrival, and is stopped by
    // TaxiMissionCompleteContinue.
    platform::Ref<platform::AudioSource> MissionComplete;
    // Follows the mission triggers: DisableMissionTriggers sets it as it hides them and
    // EnableMissionTriggers clears it as it shows them.
    bool isMissionActive = false;
    // Spans the whole job, from the instruction panel until the completion panel is dismissed.
    bool TaxiMissionActive = false;

    // Speed cameras.
    platform::Ref<platform::GameObject> CinematicCameraSystem;
    // Activated by a pass that was too slow and hidden again by
    // SpeedCamFailedAnimHandler::ResetAnimSettings.
    platform::Ref<platform::GameObject> SpeedCamFailedAnim;
    platform::Ref<platform::Text> SpeedCamCurrentSpeedText;
    platform::Ref<platform::Text> SpeedCamRequiredSpeedText;
    platform::Ref<platform::GameObject> FlashScreen;
    platform::Ref<platform::Text> SpeedCamRewardText;
    platform::Ref<platform::GameObject> SpeedCamSuccessPanel;
    platform::Ref<platform::AudioSource> FlashAudio;
    platform::Ref<platform::AudioSource> SpeedCamSuccess_Sfx;
    platform::Ref<platform::AudioSource> SpeedCamSuccess_Music;
    static constexpr float kSpeedCamFieldOfView = 40.0f;

    // Cash and diamond tokens.
    platform::Ref<platform::AudioSource> cashcollector;

    bool policeChase() const;

    void UpdateVehicle_Physics();
    platform::Routine CinematicCamSettings(float time);
    platform::Routine findtraffic();
    void StartVehicleEngine();
    void startPoliceChase();
    void Pause_Btn();
    void ResumeBtn();
    void HomeBtn();
    void Restart();
    void ToggleVehicleLightsON();
    void ToggleVehicleLightsOFF();
    void ApplyLowEndDeviceSettings();
    void ApplyHighEndDeviceSettings();
    void PlayAnimations(platform::GameObject* parent);
    void PlayMaleSound();
    void PlayFemaleSound();
    void PlayDeath();

    void StartInstruction_TaxiMission();
    void Start_TaxiMission();
    void TaxiMissionCompleteContinue();
    void EnableMissionTriggers();
    void DisableMissionTriggers();
    void SpeedCamSuccess();
    platform::Routine SpeedCamSuccessDelay();
    void SpeedCamSuccess_Continue();

    void Start() override;
    void OnDestroy() override;

private:
    // A speed camera's celebration: from the pass until CONTINUE, and frozen once its wait has run.
    bool speedCamCelebrating_ = false;
    // Lags speedCamCelebrating_ by the routine's first wait of 0.5 s: it turns true along with the
    // time scale going to 0, and SpeedCamSuccess_Continue clears both.
    bool speedCamFrozen_ = false;

    bool SpawnPlayer();
    void ShowVariant(bool chase);
    void Shout(const std::vector<platform::AudioClipPtr>& clips);
};
