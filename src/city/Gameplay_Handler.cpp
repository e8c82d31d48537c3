/*
 * Runs a free-roam session in the city: it spawns the chosen car, shows the scene parts for normal
 * play or the police chase, and answers the on-screen buttons. Start sets the order, since the car
 * must exist before its controller can be found and tuned, and without a car the session goes back
 * to the main menu. Driving, pausing and leaving go through DrivingSession, while the handler
 * keeps the references those steps share.
 */
#include "city/Gameplay_Handler.h"

#include "city/CityActors.h"
#include "city/traffic/PoliceDriver.h"
#include "city/traffic/TrafficSpawner.h"
#include "garage/Data_Info_Handler.h"
#include "missions/DrivingSession.h"
#include "missions/VehicleSpawner.h"
#include "missions/VehicleTuning.h"
#include "missions/Vehicle_Elements.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "services/AnalyticsManager.h"

using namespace platform;

Gameplay_Handler* Gameplay_Handler::instance = nullptr;

namespace {
void SendGamePlay(const char* name) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->GamePlay(name);
}
void SetShown(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

bool Gameplay_Handler::policeChase() const {
    // The stored flag is read afresh on each call, and anything but 1, including a missing value,
    // means normal free roam.
    return PlayerPrefs::GetInt(ProfileKeys::PoliceChaseGameplay, 0) == 1;
}

void Gameplay_Handler::Start() {
    instance = this;
    SendGamePlay("EnterFreeRoam");
    SetShown(MobileControls, false);
    SetShown(EngineStart_Btn, true);
    // Nothing below makes sense without a car, so a failed spawn leaves before the physics, the
    // variant and the traffic lookup are set up.
    if (!SpawnPlayer()) {
        HomeBtn();
        return;
    }
    UpdateVehicle_Physics();
    ShowVariant(policeChase());
    AudioListener::SetPause(false);
    StartRoutine(findtraffic());
}

void Gameplay_Handler::OnDestroy() {
    // Another handler may have taken over the instance by now; clearing it unconditionally would
    // drop that one.
    if (instance == this) instance = nullptr;
}

bool Gameplay_Handler::SpawnPlayer() {
    Data_Info_Handler* info = Data_Info_Handler::instance;
    if (!info || !info->garageData) {
        Log::Error("Gameplay_Handler: no car catalogue; returning to the main menu.");
        return false;
    }
    const auto& cars = info->garageData->Cars;
    // A stored index that no longer names a car falls back as the stunt levels do.
    int id = VehicleSpawner::ResolveVehicleId(cars, PlayerPrefs::GetInt(ProfileKeys::PlayerVehicleID, -1));
    // A negative id means that no car could be chosen, and the cast to size_t below needs this
    // check first.
    if (id < 0) return false;
    // Without a spawn point the car appears at the handler's own place and rotation.
    Transform* at = PlayerSpawnPoint ? &PlayerSpawnPoint->transform() : &transform();
    GameObject* car = GameObject::Instantiate(cars[static_cast<size_t>(id)], at->position(), at->rotation());
    if (!car) return false;
    VehicleSpawner::PreparePlayerCar(car);
    CityActors::FitPlayerCar(car);
    currentPlayer = car;
    return true;
}

// The two variants exclude each other: a chase shows its own elements and hides the speed cameras,
// pedestrians and traffic parts, and normal play does the reverse. Parts that are not assigned are
// skipped.
void Gameplay_Handler::ShowVariant(bool chase) {
    SetShown(PoliceChaseElements, chase);
    for (const Ref<GameObject>* part :
         {&SpeedCamerasParent, &PadestriansParent, &TransficSpawner, &TrafficSettings})
        SetShown(*part, !chase);
}

void Gameplay_Handler::UpdateVehicle_Physics() {
    // Looked up from currentPlayer, so SpawnPlayer has to run first. Without a controller the
    // tuning and the camera are left alone.
    car_Controller = DrivingSession::ControllerOf(currentPlayer.get());
    if (!car_Controller) return;
    VehicleTuning::ApplyDrivingSettings(*car_Controller);
    if (PlayerCamera) PlayerCamera->target = car_Controller;
    StartRoutine(CinematicCamSettings(1));
}

Routine Gameplay_Handler::CinematicCamSettings(float time) {
    return DrivingSession::CinematicView(PlayerCamera, time);
}

Routine Gameplay_Handler::findtraffic() {
    // The container is looked up by name after a delay, so Traffic stays unset until then.
    co_await WaitSeconds{kTrafficLookupSeconds};
    Traffic = GameObject::Find(TrafficSpawner::kContainerName);
}

void Gameplay_Handler::StartVehicleEngine() {
    DrivingSession::StartEngine(MobileControls.get(), EngineStart_Btn.get(), car_Controller.get(),
                                PlayerCamera.get());
}

void Gameplay_Handler::startPoliceChase() {
    if (!policeChase()) return;
    PoliceDriver* police = Engine::Get().FindObjectOfType<PoliceDriver>();
    // Without a police driver the flag below is not set by this call, and the chase does not
    // begin.
    if (!police) {
        Log::Error("startPoliceChase: no AI-driven car in the scene; the chase does not start.");
        return;
    }
    CanStartChasing = true;
    if (auto* siren = police->gameObject()->GetComponent<AudioSource>()) siren->Play();
}

void Gameplay_Handler::Pause_Btn() {
    DrivingSession::Pause(PauseScreen.get(), MobileControls.get());
}

void Gameplay_Handler::ResumeBtn() {
    DrivingSession::ShowInterstitial();
    // A speed camera's celebration keeps the game frozen, and the controls away, until its CONTINUE.
    DrivingSession::Resume(PauseScreen.get(), speedCamCelebrating_ ? nullptr : MobileControls.get());
    // Comes after Resume so that the freeze has the last word on the time scale.
    if (speedCamFrozen_) Time::SetTimeScale(0);
}

void Gameplay_Handler::HomeBtn() {
    SendGamePlay("Home");
    DrivingSession::LeaveFor(scenes::kMainMenu);
    DrivingSession::ShowInterstitial();
}

void Gameplay_Handler::Restart() {
    DrivingSession::ShowInterstitial();
    SendGamePlay("Restart");
    DrivingSession::LeaveFor(scenes::kCity);
}

void Gameplay_Handler::ToggleVehicleLightsON() {
    if (Vehicle_Elements::instance) Vehicle_Elements::instance->EnableFrontLights();
}

void Gameplay_Handler::ToggleVehicleLightsOFF() {
    if (Vehicle_Elements::instance) Vehicle_Elements::instance->DisableFrontLights();
}

void Gameplay_Handler::ApplyLowEndDeviceSettings() {
    for (auto& go : ObjectsToTweek) SetShown(go, false);
    // The fixed step is a setting of the whole engine, not of this object, so it affects
    // everything that runs on fixed updates.
    Time::SetFixedDeltaTime(kLowEndStep);
}

void Gameplay_Handler::ApplyHighEndDeviceSettings() {
    for (auto& go : ObjectsToTweek) SetShown(go, true);
    Time::SetFixedDeltaTime(kHighEndStep);
}

void Gameplay_Handler::PlayAnimations(GameObject* parent) {
    DrivingSession::RestartTweens(parent, DGAnimations);
}

void Gameplay_Handler::Shout(const std::vector<AudioClipPtr>& clips) {
    // One shared source: a shout already playing keeps the street quiet for everyone else.
    if (!StreetFx || StreetFx->isPlaying() || clips.empty()) return;
    // The index stays inside the list because the upper end of the integer range is excluded:
    // three clips give 0, 1 or 2.
    const AudioClipPtr& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    StreetFx->clip = clip;
    StreetFx->volume = 1.0f;
    StreetFx->Play();
}

void Gameplay_Handler::PlayMaleSound() {
    Shout(MenFx);
}

void Gameplay_Handler::PlayFemaleSound() {
    Shout(WomenFx);
}

// Swaps the current pedestrian for a ragdoll. Without a template the pedestrian is just removed,
// and without Pedestriancol the ragdoll stays where Instantiate puts it.
void Gameplay_Handler::PlayDeath() {
    if (Pedestrian) GameObject::Destroy(Pedestrian.get());
    // Dropping the reference keeps a second call from destroying the same pedestrian again.
    Pedestrian.reset();
    if (!ragDollTemplate) return;
    GameObject* body = GameObject::Instantiate(ragDollTemplate);
    if (body && Pedestriancol) body->transform().SetPosition(Pedestriancol->transform().position());
}
