/*
 * Builds the course that the stored selection names, then waits two frames and asks the course to
 * set up the player. VehicleSpawner puts the car in currentPlayer and calls UpdateVehicle_Physics,
 * which tunes it and points the camera at it. A fail zone leads to HandleMissionFail, which
 * freezes the car and shows the failed screen; PostRespawnCleanup clears the failed state and arms
 * the zones again. Mode and level index are read from PlayerPrefs at each use, so a changed key
 * takes effect on the next call.
 */
#include "missions/StuntsMissionManager.h"

#include "missions/DrivingSession.h"
#include "missions/ParkourMission.h"
#include "missions/PlayerVehicleSttings.h"
#include "missions/StuntsLevelFailed_Trigger.h"
#include "missions/VehicleTuning.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/physics/Rigidbody.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

using namespace platform;

StuntsMissionManager* StuntsMissionManager::instance = nullptr;

namespace {
void SendLevel(const char* name, int level) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->Levels(name, level);
}

int Selected(const char* key) {
    return PlayerPrefs::GetInt(key, 0);
}
}  // namespace

bool StuntsMissionManager::stuntsMode() const {
    return PlayerPrefs::GetInt(ProfileKeys::stunts, 0) == 1;
}
bool StuntsMissionManager::megaMode() const {
    return PlayerPrefs::GetInt(ProfileKeys::megastunts, 0) == 1;
}

// Places the selected template at this object's pose and sends the start event only once the
// course exists. An index outside the list, an empty slot or a failed build returns false, and
// Start then goes to the main menu. With 10 templates, index 9 is the last one accepted.
bool StuntsMissionManager::CreateCourse(const std::vector<Template>& templates, const char* selectedKey,
                                        const char* startEvent) {
    int index = Selected(selectedKey);
    if (index < 0 || index >= static_cast<int>(templates.size()) || !templates[index]) {
        Log::Error(Str("Level ", index, " from \"", selectedKey, "\" has no course (", templates.size(),
                       " courses); returning to the main menu."));
        return false;
    }
    if (!GameObject::Instantiate(templates[index], transform().position(), transform().rotation())) {
        Log::Error(
            Str("Level ", index, " from \"", selectedKey, "\" did not build; returning to the main menu."));
        return false;
    }
    SendLevel(startEvent, index);
    return true;
}

void StuntsMissionManager::Start() {
    instance = this;
    PlayerVehicleSttings::RegisterScene(this, speedParticles.get());
    if (PlayerControls) PlayerControls->SetActive(false);
    bool ok = true;
    if (stuntsMode())
        ok = CreateCourse(Missions, ProfileKeys::CurrentSelectedStuntEvent, "StartStuntLevel,") && ok;
    // CreateCourse stands on the left of && so that it runs even after the stunt course failed.
    // With both modes on, both courses are tried and either failure sends the player home; with
    // neither on, ok stays true.
    if (megaMode())
        ok = CreateCourse(MegaMissions, ProfileKeys::CurrentSelectedMegaStuntEvent, "StartMegaStuntLevel,") &&
             ok;
    if (!ok) {
        // Next frame, once the scene's loading screen is up to carry the change.
        StartRoutine(HomeNextFrame());
        return;
    }
    StartRoutine(EnsureParkourMissionAndSetupPlayer());
    if (NextBtn) {
        // Next is offered only where a following course exists.
        bool next = true;
        // With 10 stunt courses, index 8 keeps the button because 8 + 1 < 10, and index 9 hides
        // it. Next raises the index without a range check of its own, so it relies on this one.
        if (stuntsMode())
            next = next &&
                   Selected(ProfileKeys::CurrentSelectedStuntEvent) + 1 < static_cast<int>(Missions.size());
        if (megaMode())
            next = next && Selected(ProfileKeys::CurrentSelectedMegaStuntEvent) + 1 <
                               static_cast<int>(MegaMissions.size());
        NextBtn->SetActive(next);
    }
    AudioListener::SetPause(false);
}

void StuntsMissionManager::OnDestroy() {
    // Another manager may have taken the pointer since, so only its current holder clears it.
    if (instance == this) instance = nullptr;
}

Routine StuntsMissionManager::HomeNextFrame() {
    co_await NextFrame{};
    Home();
}

// The two frames give the new course time to set ParkourMission::instance. If it is still null
// after that, no car is set up.
Routine StuntsMissionManager::EnsureParkourMissionAndSetupPlayer() {
    co_await NextFrame{2};
    if (!ParkourMission::instance) {
        Log::Error("ParkourMission instance not found after waiting! Player setup failed.");
        co_return;
    }
    ParkourMission::instance->SetupInitialPlayer();
}

// Needs currentPlayer to hold the new car already. When no controller is found on it,
// car_Controller ends up null and the tuning, the camera target and the cinematic view are all
// skipped.
void StuntsMissionManager::UpdateVehicle_Physics() {
    car_Controller = DrivingSession::ControllerOf(currentPlayer.get());
    if (!car_Controller) return;
    VehicleTuning::ApplyDrivingSettings(*car_Controller);
    if (PlayerCamera) PlayerCamera->target = car_Controller;
    StartRoutine(CinematicCamSettings(1));
}

// Not a coroutine itself: it hands back DrivingSession's routine for StartRoutine to run.
Routine StuntsMissionManager::CinematicCamSettings(float time) {
    return DrivingSession::CinematicView(PlayerCamera, time);
}

void StuntsMissionManager::StartVehicleEngine() {
    DrivingSession::StartEngine(PlayerControls.get(), EngineStart_Btn.get(), car_Controller.get(),
                                PlayerCamera.get());
}

void StuntsMissionManager::Pause() {
    DrivingSession::Pause(PauseScreen.get(), PlayerControls.get());
}

void StuntsMissionManager::Resume() {
    DrivingSession::Resume(PauseScreen.get(), PlayerControls.get());
}

// Comes first in Next, Restart and Home, so every way out of the level goes through the same
// clean-up.
void StuntsMissionManager::LeaveResultScreen() {
    DrivingSession::LeaveResultScreen(VictoryEffects.get(), {FinishPoint_Horn.get(), FinishPoint_Music.get()},
                                      GameplayMusic.get());
}

// The event carries the index being left, so it is sent before the stored index goes up by one.
// Start reads the raised index when the scene loads again and builds the following course.
void StuntsMissionManager::Next() {
    LeaveResultScreen();
    if (stuntsMode()) {
        int i = Selected(ProfileKeys::CurrentSelectedStuntEvent);
        SendLevel("NextStuntLevel,", i);
        PlayerPrefs::SetInt(ProfileKeys::CurrentSelectedStuntEvent, i + 1);
    }
    if (megaMode()) {
        int j = Selected(ProfileKeys::CurrentSelectedMegaStuntEvent);
        SendLevel("NextMegaStuntLevel,", j);
        PlayerPrefs::SetInt(ProfileKeys::CurrentSelectedMegaStuntEvent, j + 1);
    }
    DrivingSession::LoadThroughLoadingScreen(scenes::kStunts);
}

// The stored index is left alone, so the same course is built again.
void StuntsMissionManager::Restart() {
    LeaveResultScreen();
    DrivingSession::LeaveFor(scenes::kStunts);
    if (stuntsMode()) SendLevel("RestartStuntLevel,", Selected(ProfileKeys::CurrentSelectedStuntEvent));
    if (megaMode()) SendLevel("RestartMegaStuntLevel,", Selected(ProfileKeys::CurrentSelectedMegaStuntEvent));
}

// Also the way out when a level cannot begin: HomeNextFrame comes here after a failed course, and
// VehicleSpawner when it has no car to give.
void StuntsMissionManager::Home() {
    LeaveResultScreen();
    DrivingSession::LeaveFor(scenes::kMainMenu);
    if (stuntsMode()) SendLevel("StuntLevelToHome,", Selected(ProfileKeys::CurrentSelectedStuntEvent));
    if (megaMode()) SendLevel("MegaStuntLevelToHome,", Selected(ProfileKeys::CurrentSelectedMegaStuntEvent));
}

void StuntsMissionManager::RewardedVideo() {
    if (!AdManager::instance) return;
    // The ad may answer after this object is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    Ref<StuntsMissionManager> self(this);
    AdManager::instance->ShowRewardedAd(
        [self] {
            if (self) self->EnableReward();
        },
        nullptr);
}

// The balance is raised first because ShowLevelCash reads the stored total for the wallet label.
// The level's own figure grows by the same 100, so a reward of 500 shows 600 after one video and
// 700 after two.
void StuntsMissionManager::EnableReward() {
    Balance::Add(ProfileKeys::TotalCash, 100);
    ShowLevelCash(levelCashReward + 100);
}

// The amount replaces levelCashReward and is not added to it, so callers pass the level's whole
// total.
void StuntsMissionManager::ShowLevelCash(int paid) {
    levelCashReward = paid;
    if (Cash_Reward_Txt) Cash_Reward_Txt->text = std::to_string(paid);
    if (Wallet_Txt)
        Wallet_Txt->text = "Wallet: " + std::to_string(PlayerPrefs::GetInt(ProfileKeys::TotalCash));
}

void StuntsMissionManager::ApplyNOS() {
    if (PlayerVehicleSttings::instance) PlayerVehicleSttings::instance->StartSpeedBoost();
}

// Does nothing without an ad manager. The respawn itself runs from the ad's reward callback, with
// the same Ref test as in RewardedVideo.
void StuntsMissionManager::RevivePlayer() {
    if (!AdManager::instance) return;
    Ref<StuntsMissionManager> self(this);
    AdManager::instance->ShowRewardedAd(
        [self] {
            if (self) self->RetryMissionFromLastCheckpoint();
        },
        nullptr);
}

// Only warns when the attempt had not failed, and respawns anyway. isMissionFailed is not cleared
// here; that is left to PostRespawnCleanup.
void StuntsMissionManager::RetryMissionFromLastCheckpoint() {
    if (!isMissionFailed) Log::Warning("Retry called but not failed.");
    Log::Debug("Executing respawn logic...");
    if (MissionFailedScreen) MissionFailedScreen->SetActive(false);
    if (ParkourMission::instance) {
        ParkourMission::instance->RespawnPlayerAtLastCheckpoint();
    } else {
        Log::Error("ParkourMission instance not found! Cannot respawn. Reloading scene as fallback.");
        Restart();
    }
}

void StuntsMissionManager::PostRespawnCleanup() {
    Log::Debug("StuntsMissionManager: Cleaning up after respawn...");
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    if (PlayerControls) PlayerControls->SetActive(true);
    // While this flag is set HandleMissionFail returns at once, so it must be cleared or the next
    // failure would go unnoticed.
    isMissionFailed = false;
    Log::Debug("PostRespawnCleanup attempting to call ResetCurrentFailureTrigger...");
    ResetCurrentFailureTrigger();
    // Music that is still playing runs on and is not started over.
    if (GameplayMusic && !GameplayMusic->isPlaying()) {
        if (FailedAudio && FailedAudio->isPlaying()) FailedAudio->Stop();
        if (FinishPoint_Music && FinishPoint_Music->isPlaying()) FinishPoint_Music->Stop();
        GameplayMusic->Play();
    }
}

// The zone in the course's levelFailTrigger is reset whether or not it fired, the others only if
// they did. Without a course there is nothing to search, and only the error is logged.
void StuntsMissionManager::ResetCurrentFailureTrigger() {
    ParkourMission* course = ParkourMission::instance;
    StuntsLevelFailed_Trigger* trigger = course ? course->levelFailTrigger.get() : nullptr;
    Log::Debug(std::string("ResetCurrentFailureTrigger called. Current trigger reference is: ") +
               (trigger ? trigger->gameObject()->name : "NULL"));
    if (trigger)
        trigger->ResetTrigger();
    else
        Log::Error(
            "Cannot reset fail trigger - currentLevelFailTrigger reference is null in StuntsMissionManager!");
    // Every other used zone of the course is armed again too, or the car could fall through it forever.
    if (course)
        for (auto* zone : course->gameObject()->GetComponentsInChildren<StuntsLevelFailed_Trigger>(true))
            if (zone != trigger && zone->triggeredThisFail) zone->ResetTrigger();
}

void StuntsMissionManager::HandleMissionFail() {
    // A second zone touched before the respawn stops here, so the label and the sound stay those
    // of the first failure.
    if (isMissionFailed) return;
    isMissionFailed = true;
    Log::Debug("Mission Failed!");
    if (FailReason_Txt) FailReason_Txt->text = failReason;
    if (MissionFailedScreen) {
        MissionFailedScreen->SetActive(true);
        PlayAnimations(MissionFailedScreen.get());
    }
    if (PlayerControls) PlayerControls->SetActive(false);
    if (currentPlayer)
        if (auto* rb = currentPlayer->GetComponent<Rigidbody>()) {
            // A kinematic body is no longer moved by forces or gravity, which holds the car still
            // behind the failed screen. PostRespawnCleanup does not release it.
            rb->SetKinematic(true);
            rb->SetVelocity(Vec3(0));
            rb->SetAngularVelocity(Vec3(0));
        }
    if (FailedAudio) FailedAudio->Play();
}

void StuntsMissionManager::PlayAnimations(GameObject* parent) {
    DrivingSession::RestartTweens(parent, DAnimations);
}
