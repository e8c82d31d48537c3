/*
 * Carries a parking level from the stored selection to its payout. Start switches on the chosen
 * level object, whose handler spawns the car, stores it in currentPlayer and calls back for
 * tuning. The bay trigger then sets StartFilling, Update raises the gauge, and a full gauge leads
 * to LevelComplete, which pays, unlocks and shows the result. The screen buttons report an
 * analytics event where a level is being left and pass the common work to DrivingSession. The
 * instance must be set before the level object is activated, since both the handler and the bay
 * reach the manager through it.
 */
#include "missions/Parking_Missions_Manager.h"

#include "garage/VehicleDataManager.h"
#include "missions/DrivingSession.h"
#include "missions/ParkingMission_Handler.h"
#include "missions/PlayerVehicleSttings.h"
#include "missions/VehicleTuning.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/physics/Rigidbody.h"
#include "profile/Balance.h"
#include "profile/LevelKeys.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "services/AnalyticsManager.h"

using namespace platform;

Parking_Missions_Manager* Parking_Missions_Manager::instance = nullptr;

namespace {
void SendLevel(const char* name, int level) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->Levels(name, level);
}

}  // namespace

int Parking_Missions_Manager::selectedLevel() const {
    return PlayerPrefs::GetInt(ProfileKeys::CurrentSelectedParkingEvent, 0);
}

void Parking_Missions_Manager::Start() {
    instance = this;
    PlayerVehicleSttings::RegisterScene(this, speedParticles.get());
    ShowGauge(false);
    if (PlayerControls) PlayerControls->SetActive(false);
    const int i = selectedLevel();
    const int count = static_cast<int>(Missions.size());
    // Covers a negative or too large stored index as well as an empty slot in Missions, so the
    // accesses below always have a level object.
    if (i < 0 || i >= count || !Missions[i]) {
        Log::Error(Str("Parking level ", i, " from \"", ProfileKeys::CurrentSelectedParkingEvent,
                       "\" does not exist (", count, " levels); returning to the main menu."));
        // Next frame, once the scene's loading screen is up to carry the change.
        StartRoutine(HomeNextFrame());
        return;
    }
    Missions[i]->SetActive(true);
    SendLevel("StartParkingLevel,", i);
    // Comes after the activation, so the tweens are restarted on an object that is already
    // switched on.
    PlayAnimations(Missions[i].get());
    // Next is offered only where a following level exists.
    if (NextBtn) NextBtn->SetActive(i + 1 < count);
    AudioListener::SetPause(false);
}

void Parking_Missions_Manager::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a late destruction cannot wipe out
    // a successor that has already registered.
    if (instance == this) instance = nullptr;
}

Routine Parking_Missions_Manager::HomeNextFrame() {
    co_await NextFrame{};
    Home();
}

void Parking_Missions_Manager::ShowGauge(bool on) {
    if (!ParkingFillEffect) return;
    // Emptied in both directions, so a car that leaves the bay loses its partial fill and starts
    // from zero on its return.
    ParkingFillEffect->SetFillAmount(0);
    ParkingFillEffect->gameObject()->SetActive(on);
}

void Parking_Missions_Manager::UpdateVehicle_Physics() {
    VehicleController* controller = DrivingSession::ControllerOf(currentPlayer.get());
    // Stored even when null, so car_Controller never keeps pointing at an earlier car.
    car_Controller = controller;
    if (!controller) return;
    // The assist comes from the spawned car's own record.
    auto* manager = currentPlayer->GetComponent<VehicleDataManager>();
    if (manager && manager->data)
        VehicleTuning::ApplyParkingSettings(*controller, manager->data.get());
    else
        VehicleTuning::ApplyParkingSettings(*controller);
    if (PlayerCamera) PlayerCamera->target = controller;
    StartRoutine(CinematicCamSettings(1));
}

Routine Parking_Missions_Manager::CinematicCamSettings(float time) {
    return DrivingSession::CinematicView(PlayerCamera, time);
}

void Parking_Missions_Manager::Update() {
    if (!StartFilling || !ParkingFillEffect) return;
    // Scaled by frame time, so the wait does not depend on the frame rate: 1 / 0.3 is about 3.3
    // seconds of unbroken parking.
    ParkingFillEffect->SetFillAmount(ParkingFillEffect->fillAmount +
                                     kFillPerSecond * static_cast<float>(Time::deltaTime()));
    if (ParkingFillEffect->fillAmount < 1.0f) return;
    if (parkingTrigger) parkingTrigger->SetEnabled(false);
    StartFilling = false;
    LevelComplete();
}

void Parking_Missions_Manager::LevelComplete() {
    // Once per level, however many of the car's colliders reach the bay.
    if (completed_) return;
    // Set before anything else because the bay checks levelCompleted(): from here on its callbacks
    // can no longer bring back the arrow or restart the gauge.
    completed_ = true;
    // Lives until the function returns, so every balance, unlock and completion write below falls
    // within its scope.
    PlayerPrefs::Change result;  // rewards, unlock and the completed mark as one transaction
    const int i = selectedLevel();
    SendLevel("CompleteParkingLevel,", i);
    // A kinematic body no longer answers to forces, which holds the car still behind the result
    // screen.
    if (currentPlayer)
        if (auto* rb = currentPlayer->GetComponent<Rigidbody>()) rb->SetKinematic(true);
    ShowGauge(false);
    if (FinishPoint_Music) FinishPoint_Music->Play();
    if (PlayerCamera && PlayerCamera->useCinematicCamera)
        PlayerCamera->SetMode(VehicleCamera::Mode::Cinematic);

    ParkingMission_Handler* level = ParkingMission_Handler::instance;
    if (!level) Log::Error("ParkingMission_Handler instance not found at completion; no rewards to pay.");
    // A missing handler pays zero, but the result screen, the unlock and the completed mark still
    // go through.
    const int cash = level ? level->MissionCompleteReward_Cash : 0;
    const int diamonds = level ? level->MissionCompleteReward_Diamond : 0;
    Balance::Add(ProfileKeys::TotalCash, cash);
    Balance::Add(ProfileKeys::TotalDiamond, diamonds);
    if (Cash_Reward_Txt) Cash_Reward_Txt->text = std::to_string(cash);
    if (Diamond_Reward_Txt) Diamond_Reward_Txt->text = std::to_string(diamonds);

    if (MissionCompleteScreen) {
        MissionCompleteScreen->SetActive(true);
        PlayAnimations(MissionCompleteScreen.get());
    }
    if (VictoryEffects) VictoryEffects->SetActive(true);
    if (PlayerControls) PlayerControls->SetActive(false);
    if (ParkingTune) ParkingTune->Stop();

    // Only finishing the level at the stored index moves the unlock on. With 3 stored, finishing
    // level 3 stores 4, while replaying level 1 leaves 3 in place.
    if (i == PlayerPrefs::GetInt(ProfileKeys::TotalUnlockedEvents_Parking, 0))
        PlayerPrefs::SetInt(ProfileKeys::TotalUnlockedEvents_Parking, i + 1);
    LevelKeys::SetParkingCompleted(i);
}

void Parking_Missions_Manager::StartVehicleEngine() {
    DrivingSession::StartEngine(PlayerControls.get(), EngineStart_Btn.get(), car_Controller.get(),
                                PlayerCamera.get());
}

void Parking_Missions_Manager::Pause() {
    DrivingSession::Pause(PauseScreen.get(), PlayerControls.get());
}

void Parking_Missions_Manager::Resume() {
    DrivingSession::Resume(PauseScreen.get(), PlayerControls.get());
}

void Parking_Missions_Manager::LeaveResultScreen(const char* event) {
    SendLevel(event, selectedLevel());
    DrivingSession::LeaveResultScreen(VictoryEffects.get(), {ParkingTune.get(), FinishPoint_Music.get()},
                                      GameplayMusic.get());
}

void Parking_Missions_Manager::Next() {
    const int i = selectedLevel();
    LeaveResultScreen("NextParkingLevel,");
    // Written after LeaveResultScreen, which reads the selection again for its event and would
    // otherwise report the following level instead of the one being left.
    PlayerPrefs::SetInt(ProfileKeys::CurrentSelectedParkingEvent, i + 1);
    DrivingSession::LoadThroughLoadingScreen(scenes::kParking);
}

void Parking_Missions_Manager::Restart() {
    LeaveResultScreen("RestartParkingLevel,");
    // The stored selection is unchanged, so the reloaded scene starts the same level.
    DrivingSession::LeaveFor(scenes::kParking);
}

// Serves the menu button and is also the way out when the selected level does not exist or no car
// could be spawned.
void Parking_Missions_Manager::Home() {
    LeaveResultScreen("ParkingLevelToHome,");
    DrivingSession::LeaveFor(scenes::kMainMenu);
}

void Parking_Missions_Manager::ApplyNOS() {
    if (PlayerVehicleSttings::instance) PlayerVehicleSttings::instance->StartSpeedBoost();
}

void Parking_Missions_Manager::PlayAnimations(GameObject* parent) {
    DrivingSession::RestartTweens(parent, DAnimations);
}
