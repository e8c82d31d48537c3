#pragma once
#include <future>
#include <string>

#include "missions/ghost/GhostRecord.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"

class FinishPoint_Parkour;

// Races the course's best run: records this run (pose and input every fixed step from the engine start,
// the step of every gate), drives a see-through copy of the car along the stored best run, shows the
// time to it at each gate and keeps this run as the new best when it finishes faster. The ghost is only
// drawn: it has no body, so it can neither touch the car nor change the run.
class GhostRace : public platform::Component {
public:
    static GhostRace* instance;

    platform::Ref<platform::Text> diffText;   // "-0.8 s" in green, "+1.2 s" in red, for a while after a gate
    float diffSeconds = 3.0f;                 // how long it shows
    static constexpr float kAlpha = 0.4f;     // the ghost's opacity in the open
    static constexpr float kFadeNear = 1.0f;  // metres between the two cars where it has faded out
    static constexpr float kFadeFar = 3.0f;   // and where it is whole again

    // "-0.8 s" / "+1.2 s" / "0.0 s" for a run that far behind (positive) or ahead of its ghost.
    static std::string DiffText(double seconds);

    bool ghostsOn() const { return ghostsOn_; }
    bool hasGhost() const { return hasGhost_; }
    const GhostRecord& ghost() const { return ghost_; }
    // The see-through car; null when there is no ghost to show or ghosts are off.
    platform::GameObject* ghostCar() const { return ghostCar_.get(); }
    // The ghost's step now: the pose it shows is ghost().poses[ghostStep()].
    int ghostStep() const { return ghostStep_; }
    // This run so far, and whether it reached the finish.
    const GhostRecord& run() const { return run_; }
    bool finished() const { return state_ == State::Finished; }
    // The last difference shown, in seconds (positive: behind the ghost).
    double lastDiff() const { return lastDiff_; }
    void SetGhostShown(bool shown);
    // A new best run is written off the frame; true until the file is in place (or failed).
    bool saving() const { return save_.valid(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class State { Waiting, Ready, Running, Finished, TooLong };
    void Setup(platform::GameObject* car);
    void Record(platform::GameObject* car);
    void ShowDiff(int ownSteps, int ghostSteps);
    void PlaceGhost(int step);
    void Finish();
    void CollectSave(bool wait);
    void FadeNear(platform::GameObject& car);

    State state_ = State::Waiting;
    bool ghostsOn_ = true;
    bool hasGhost_ = false;
    GhostRecord ghost_;
    GhostRecord run_;
    platform::Ref<platform::GameObject> ghostCar_;
    platform::Ref<FinishPoint_Parkour> finish_;
    int ghostStep_ = 0;
    int framesWithCar_ = 0;
    double lastDiff_ = 0;
    double diffUntil_ = -1;
    std::future<std::string> save_;  // the writer's error, empty when the file is in place
};
