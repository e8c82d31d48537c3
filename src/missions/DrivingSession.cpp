/*
 * Static steps shared by the driving scenes' controllers, which pass in their own objects. No
 * state is kept here, but several steps change the global time scale and audio pause, so a Pause
 * has to be matched by a Resume or by leaving the scene. Missing objects are mostly skipped, so a
 * scene may lack some of them.
 */
#include "missions/DrivingSession.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/AdManager.h"
#include "shell/LoadingManager.h"

using namespace platform;

namespace {
void SetShown(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void DrivingSession::Pause(GameObject* pauseScreen, GameObject* controls) {
    Time::SetTimeScale(0);
    AudioListener::SetPause(true);
    SetShown(pauseScreen, true);
    SetShown(controls, false);
}

void DrivingSession::Resume(GameObject* pauseScreen, GameObject* controls) {
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    SetShown(pauseScreen, false);
    SetShown(controls, true);
}

void DrivingSession::LoadThroughLoadingScreen(const std::string& scene) {
    if (LoadingManager::instance) {
        LoadingManager::instance->LoadScene(scene);
        return;
    }
    Log::Error("No loading screen in this scene; loading " + scene + " directly.");
    // The time scale is global, so leaving from the pause screen would otherwise start the next
    // scene frozen.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(scene);
}

void DrivingSession::LeaveFor(const std::string& scene) {
    LoadThroughLoadingScreen(scene);
    AudioListener::SetPause(false);
}

void DrivingSession::ShowInterstitial() {
    if (AdManager::instance) AdManager::instance->ShowInterstitial();
}

void DrivingSession::LeaveResultScreen(GameObject* victoryEffects, std::initializer_list<AudioSource*> sounds,
                                       AudioSource* gameplayMusic) {
    SetShown(victoryEffects, false);
    for (AudioSource* s : sounds)
        if (s) s->Stop();
    // Music that is already playing is left alone, so it doesn't start over.
    if (gameplayMusic && !gameplayMusic->isPlaying()) gameplayMusic->Play();
    ShowInterstitial();
}

VehicleController* DrivingSession::ControllerOf(GameObject* car) {
    VehicleController* controller = car ? car->GetComponent<VehicleController>() : nullptr;
    if (!controller) Log::Error("The spawned car has no vehicle controller to tune.");
    return controller;
}

Routine DrivingSession::CinematicView(Ref<VehicleCamera> camera, float seconds) {
    if (camera) camera->SetMode(VehicleCamera::Mode::Cinematic);
    co_await WaitSeconds{seconds};
    // The camera may have been destroyed during the wait, so the reference is tested again.
    if (camera)
        if (Camera* view = camera->viewCamera()) view->useOcclusionCulling = false;
}

void DrivingSession::StartEngine(GameObject* controls, GameObject* engineButton, VehicleController* car,
                                 VehicleCamera* camera) {
    SetShown(controls, true);
    SetShown(engineButton, false);
    if (car) car->StartEngine();
    // A camera already out of the cinematic view keeps its current mode.
    if (camera && camera->mode() == VehicleCamera::Mode::Cinematic) camera->ReturnToDrivingView();
}

// Tweens already in the list are restarted along with those found. The list ends empty, but a null
// parent leaves it untouched.
void DrivingSession::RestartTweens(GameObject* parent, std::vector<Ref<Tween>>& list) {
    if (!parent) return;
    for (Tween* t : Tween::CollectInHierarchy(parent)) list.emplace_back(t);
    for (auto& t : list)
        if (t) t->Restart();
    list.clear();
}
