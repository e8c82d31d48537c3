/*
 * Replays the finished run by moving a fractional step index over a copy of its poses and placing
 * a separate car between the two nearest ones. Play switches the scene over: the player's car, the
 * ghost, the complete screen and the driving read-outs go away and the camera follows the replay
 * car. Close puts these back, so a change to one needs its counterpart in the other. Update moves
 * the index on while the replay is neither closed nor paused.
 */
#include "missions/ghost/RunReplay.h"

#include <cmath>

#include "missions/StuntsMissionManager.h"
#include "missions/ghost/GhostModel.h"
#include "missions/ghost/GhostRace.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Log.h"

using namespace platform;

RunReplay* RunReplay::instance = nullptr;

namespace {
VehicleCamera* CameraOf(StuntsMissionManager* mm) {
    return mm ? mm->PlayerCamera.get() : nullptr;
}
}  // namespace

void RunReplay::Awake() {
    instance = this;
}

void RunReplay::OnDestroy() {
    // A newer instance may have taken the pointer already, so an older one leaves it alone on its
    // way out.
    if (instance == this) instance = nullptr;
}

void RunReplay::Play() {
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    GhostRace* race = GhostRace::instance;
    if (!mm || !mm->currentPlayer || !race || !race->finished() || race->run().poses.empty()) {
        Log::Warning("There is no finished run to replay.");
        return;
    }
    // Copied, so the replay reads its own poses whatever the race does with its run afterwards.
    poses_ = race->run().poses;
    stepSeconds_ = race->run().stepSeconds;
    // Built for the first replay and kept hidden between replays.
    if (!car_) car_ = GhostModel::Build(mm->currentPlayer.get(), "ReplayCar", 1.0f);
    car_->SetActive(true);
    HideOwnCar(true);
    race->SetGhostShown(false);
    if (mm->MissionCompleteScreen) mm->MissionCompleteScreen->SetActive(false);
    for (auto& g : drivingOnly)
        if (g) g->SetActive(false);
    if (bar) bar->SetActive(true);
    playing_ = true;
    paused_ = false;
    step_ = 0;
    ShowPose();
    if (VehicleCamera* cam = CameraOf(mm)) {
        cam->follow = car_.get();
        cam->SetMode(VehicleCamera::Mode::Chase);
        cam->Snap();
    }
    Label();
}

void RunReplay::TogglePause() {
    if (!playing_) return;
    // Resuming on the last pose would pause again at once in Update, so the run starts over: with
    // 500 poses, that is from step 499.
    if (paused_ && step_ >= static_cast<double>(poses_.size() - 1)) step_ = 0;
    paused_ = !paused_;
    Label();
}

void RunReplay::SwitchCamera() {
    VehicleCamera* cam = CameraOf(StuntsMissionManager::instance);
    if (!playing_ || !cam) return;
    cam->SetMode(cam->mode() == VehicleCamera::Mode::Cinematic ? VehicleCamera::Mode::Chase
                                                               : VehicleCamera::Mode::Cinematic);
    Label();
}

void RunReplay::Close() {
    if (!playing_) return;
    playing_ = false;
    if (bar) bar->SetActive(false);
    for (auto& g : drivingOnly)
        if (g) g->SetActive(true);
    if (car_) car_->SetActive(false);
    HideOwnCar(false);
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    if (VehicleCamera* cam = CameraOf(mm)) {
        cam->follow.reset();
        // The finish's own view, as the complete screen had it.
        cam->SetMode(VehicleCamera::Mode::Cinematic);
    }
    if (GhostRace* race = GhostRace::instance) race->SetGhostShown(true);
    if (mm && mm->MissionCompleteScreen) mm->MissionCompleteScreen->SetActive(true);
}

void RunReplay::HideOwnCar(bool hidden) {
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    if (hidden && mm && mm->currentPlayer) {
        hiddenRenderers_.clear();
        // Renderers that were already off are not recorded, so showing the car again does not
        // switch them on.
        for (MeshRenderer* r : mm->currentPlayer->GetComponentsInChildren<MeshRenderer>())
            if (r->enabled()) {
                r->SetEnabled(false);
                hiddenRenderers_.emplace_back(r);
            }
        return;
    }
    for (auto& r : hiddenRenderers_)
        if (r) r->SetEnabled(true);
    hiddenRenderers_.clear();
}

void RunReplay::ShowPose() {
    if (!car_ || poses_.empty()) return;
    const size_t last = poses_.size() - 1;
    const size_t i = std::min(static_cast<size_t>(step_), last);
    // On the last pose both ends are the same one, which keeps the index in range.
    const size_t j = std::min(i + 1, last);
    // Step 12.25 shows a quarter of the way from pose 12 to pose 13.
    const float t = static_cast<float>(step_ - std::floor(step_));
    const GhostPose &a = poses_[i], &b = poses_[j];
    car_->transform().SetPositionAndRotation(glm::mix(a.position, b.position, t),
                                             glm::slerp(a.rotation, b.rotation, t));
}

void RunReplay::Update() {
    // Kept ahead of the early return below, because the button has to follow the race while no
    // replay runs.
    if (button) {
        GhostRace* race = GhostRace::instance;
        const bool ready = race && race->finished() && !race->run().poses.empty();
        if (button->activeSelf() != ready) button->SetActive(ready);
    }
    if (!playing_ || paused_ || poses_.empty()) return;
    // Game time turned into steps: with 0.02 s steps, a 0.05 s frame moves on 2.5 steps.
    step_ += Time::deltaTime() / stepSeconds_;
    const double last = static_cast<double>(poses_.size() - 1);
    if (step_ >= last) {
        // Held on the finish; the play button runs it again.
        step_ = last;
        paused_ = true;
        Label();
    }
    ShowPose();
}

// Both labels name what a press will do, not the present state.
void RunReplay::Label() {
    if (pauseLabel) pauseLabel->text = paused_ ? "PLAY" : "PAUSE";
    VehicleCamera* cam = CameraOf(StuntsMissionManager::instance);
    const bool cinematic = cam && cam->mode() == VehicleCamera::Mode::Cinematic;
    if (cameraLabel) cameraLabel->text = cinematic ? "CHASE VIEW" : "CINEMATIC VIEW";
}
