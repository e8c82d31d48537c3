#pragma once
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

// Runs one parking level: switches on the level chosen in the grid, tunes the car its level spawns, fills
// the gauge while the car stands in the bay and answers the pause and complete screens. No fail state and
// no timer.
class Parking_Missions_Manager : public platform::Component {
public:
    static Parking_Missions_Manager* instance;
    static constexpr float kFillPerSecond = 0.3f;

    std::vector<platform::Ref<platform::GameObject>> Missions;
    platform::Ref<platform::GameObject> VictoryEffects;
    platform::Ref<platform::GameObject> speedParticles;
    platform::Ref<platform::VehicleCamera> PlayerCamera;
    bool StartFilling = false;
    platform::Ref<platform::BoxCollider> parkingTrigger;
    platform::Ref<platform::GameObject> currentPlayer;
    platform::Ref<platform::GameObject> PlayerControls;
    platform::Ref<platform::GameObject> MissionCompleteScreen;
    platform::Ref<platform::GameObject> EngineStart_Btn;
    platform::Ref<platform::GameObject> NextBtn;
    platform::Ref<platform::GameObject> PauseScreen;
    platform::Ref<platform::Image> ParkingFillEffect;
    platform::Ref<platform::Text> Cash_Reward_Txt;
    platform::Ref<platform::Text> Diamond_Reward_Txt;
    platform::Ref<platform::AudioSource> GameplayMusic;
    platform::Ref<platform::AudioSource> ParkingTune;
    platform::Ref<platform::AudioSource> FinishPoint_Music;
    platform::Ref<platform::VehicleController> car_Controller;
    std::vector<platform::Ref<platform::Tween>> DAnimations;

    // The level chosen in the grid, as read at scene start.
    int selectedLevel() const;
    bool levelCompleted() const { return completed_; }

    void UpdateVehicle_Physics();
    platform::Routine CinematicCamSettings(float time);
    void LevelComplete();
    // The gauge on (or off) with an empty fill.
    void ShowGauge(bool on);

    void StartVehicleEngine();
    void Pause();
    void Resume();
    void Next();
    void Restart();
    void Home();
    void ApplyNOS();
    void PlayAnimations(platform::GameObject* parent);
    void ResetPlayer() {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LeaveResultScreen(const char* event);
    platform::Routine HomeNextFrame();
    bool completed_ = false;
};
