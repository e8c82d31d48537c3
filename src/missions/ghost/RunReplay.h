#pragma once
#include <vector>

#include "missions/ghost/GhostRecord.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/UI.h"

// Plays the run just finished again from the complete screen: a copy of the car follows the recorded
// poses on the game clock, watched from the chase or the cinematic camera, and can be paused. The car
// itself stays where it stopped, hidden meanwhile, so the course's triggers never see the replay.
class RunReplay : public platform::Component {
public:
    static RunReplay* instance;

    platform::Ref<platform::GameObject> bar;     // the replay's own buttons
    platform::Ref<platform::GameObject> button;  // the complete screen's, shown once there is a run to play
    // Driving read-outs of the parked car (its speed, the pause button), put away while the replay runs.
    std::vector<platform::Ref<platform::GameObject>> drivingOnly;
    platform::Ref<platform::Text> pauseLabel;
    platform::Ref<platform::Text> cameraLabel;

    bool playing() const { return playing_; }
    bool paused() const { return paused_; }
    // The replay's place in the run, in fixed steps (fractional between two).
    double step() const { return step_; }
    platform::GameObject* replayCar() const { return car_.get(); }

    // From the complete screen: nothing when there is no finished run to show.
    void Play();
    // Pauses, or goes on; at the end of the run it starts again from the start.
    void TogglePause();
    // Chase view <-> cinematic view.
    void SwitchCamera();
    // Back to the complete screen.
    void Close();

    void Update() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPose();
    void HideOwnCar(bool hidden);
    void Label();
    bool playing_ = false;
    bool paused_ = false;
    double step_ = 0;
    std::vector<GhostPose> poses_;
    float stepSeconds_ = 0.02f;
    platform::Ref<platform::GameObject> car_;
    std::vector<platform::Ref<platform::MeshRenderer>> hiddenRenderers_;
};
