#pragma once
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

// Runs one stunt or mega-ramp level from scene start to a result screen: creates the chosen course,
// spawns and tunes the car, and answers the pause, failed and complete screens.
class StuntsMissionManager : public platform::Component {
public:
    static StuntsMissionManager* instance;

    std::vector<platform::Template> Missions;
    std::vector<platform::Template> MegaMissions;
    platform::Ref<platform::GameObject> VictoryEffects;
    platform::Ref<platform::GameObject> speedParticles;
    platform::Ref<platform::VehicleCamera> PlayerCamera;
    platform::Ref<platform::GameObject> currentPlayer;
    platform::Ref<platform::GameObject> PlayerControls;
    platform::Ref<platform::GameObject> MissionCompleteScreen;
    platform::Ref<platform::GameObject> MissionFailedScreen;
    platform::Ref<platform::GameObject> EngineStart_Btn;
    platform::Ref<platform::GameObject> NextBtn;
    platform::Ref<platform::GameObject> PauseScreen;
    platform::Ref<platform::Text> Cash_Reward_Txt;
    // Why the attempt failed, on the failed screen ("Off the track", "Fell"); set by the zone that failed it.
    platform::Ref<platform::Text> FailReason_Txt;
    // The complete screen keeps CASH for what this level paid (its reward and any bonus videos) and
    // shows the wallet apart.
    platform::Ref<platform::Text> Wallet_Txt;
    int levelCashReward = 0;
    void ShowLevelCash(int paid);
    std::string failReason;
    platform::Ref<platform::Text> Diamond_Reward_Txt;
    platform::Ref<platform::AudioSource> GameplayMusic;
    platform::Ref<platform::AudioSource> FinishPoint_Horn;
    platform::Ref<platform::AudioSource> FinishPoint_Music;
    platform::Ref<platform::AudioSource> FailedAudio;
    platform::Ref<platform::VehicleController> car_Controller;
    std::vector<platform::Ref<platform::Tween>> DAnimations;
    bool isMissionFailed = false;

    // The running course's mode and selected index, as read at scene start.
    bool stuntsMode() const;
    bool megaMode() const;

    platform::Routine EnsureParkourMissionAndSetupPlayer();
    void UpdateVehicle_Physics();
    platform::Routine CinematicCamSettings(float time);

    void StartVehicleEngine();
    void Pause();
    void Resume();
    void Next();
    void Restart();
    void Home();
    void RewardedVideo();
    void EnableReward();
    void ApplyNOS();
    void RevivePlayer();
    void RetryMissionFromLastCheckpoint();
    void PostRespawnCleanup();
    void ResetCurrentFailureTrigger();
    void HandleMissionFail();
    void PlayAnimations(platform::GameObject* parent);
    void ResetPlayer() {}

    void Start() override;
    void OnDestroy() override;

private:
    void LeaveResultScreen();
    platform::Routine HomeNextFrame();
    bool CreateCourse(const std::vector<platform::Template>& templates, const char* selectedKey,
                      const char* startEvent);
};
