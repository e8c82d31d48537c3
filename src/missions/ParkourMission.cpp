/*
 * Keeps the player's progress along the course and turns it into a respawn point. Start numbers
 * the gates by their place in CheckPoints, and RegisterCheckpointPass accepts only the number that
 * is due, moving lastCheckpointReachedIndex and nextCheckpointIndex on together. After a failure,
 * RespawnPlayerAtLastCheckpoint asks GetRespawnPointTransform for the place, moves the car there
 * at rest and lets the stunts manager tidy up. SetupInitialPlayer must run before a fresh attempt,
 * as it clears both indices.
 */
#include "missions/ParkourMission.h"

#include "missions/CheckPoint_Stunts.h"
#include "missions/StuntsLevelFailed_Trigger.h"
#include "missions/StuntsMissionManager.h"
#include "missions/VehicleSpawner.h"
#include "platform/Log.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

ParkourMission* ParkourMission::instance = nullptr;

void ParkourMission::Awake() {
    // The first living instance wins. The duplicate returns before taking the pointer, and the
    // check in OnDestroy keeps its destruction from clearing the survivor's.
    if (instance && instance != this && instance->IsAlive()) {
        Log::Warning("Multiple ParkourMission instances detected. Destroying duplicate.");
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    if (!levelFailTrigger) Log::Error("The fail zone of course " + gameObject()->name + " is not assigned.");
}

void ParkourMission::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ParkourMission::Start() {
    if (StuntsMissionManager* mm = StuntsMissionManager::instance) {
        if (mm->Cash_Reward_Txt) mm->Cash_Reward_Txt->text = std::to_string(MissionCompleteReward_Cash);
        if (mm->Diamond_Reward_Txt)
            mm->Diamond_Reward_Txt->text = std::to_string(MissionCompleteReward_Diamond);
    } else {
        Log::Error("StuntsMissionManager instance not found for setting rewards!");
    }
    if (CheckPoints.empty()) {
        Log::Warning("CheckPoints array is null or empty in ParkourMission.");
        return;
    }
    for (size_t i = 0; i < CheckPoints.size(); ++i) {
        // The position in the array is the gate's number, so reordering CheckPoints changes the
        // order in which they must be passed.
        if (CheckPoints[i])
            CheckPoints[i]->checkpointIndex = static_cast<std::int32_t>(i);
        else
            Log::Warning(Str("Checkpoint at index ", i, " is not assigned in ParkourMission."));
    }
}

void ParkourMission::SetupInitialPlayer() {
    // The value -1 means no gate has been passed yet, which sends a respawn to the start.
    lastCheckpointReachedIndex = -1;
    nextCheckpointIndex = 0;
    VehicleSpawner::SpawnAtCourseStart(*this);
}

void ParkourMission::ResetCheckpointsVisuals() {
    // Only the expected gate goes back to the first; lastCheckpointReachedIndex stays, so a
    // respawn still uses the last gate passed.
    nextCheckpointIndex = 0;
    for (auto& gate : CheckPoints)
        if (gate) gate->ResetCheckpoint();
}

bool ParkourMission::RegisterCheckpointPass(std::int32_t index) {
    // With gate 2 due, index 2 returns true and makes 3 due. After that, 1 or 2 is refused as
    // already passed, and 4 is refused with a warning, leaving the progress unchanged.
    if (index == nextCheckpointIndex) {
        lastCheckpointReachedIndex = index;
        nextCheckpointIndex = index + 1;
        Log::Debug(Str("Passed Checkpoint ", index, ". Next is ", nextCheckpointIndex));
        // With three gates, passing index 2 makes 3 due, which equals the size. This only writes a
        // log line; the caller gets the same true as for any other gate.
        if (!CheckPoints.empty() && nextCheckpointIndex >= static_cast<std::int32_t>(CheckPoints.size()))
            Log::Debug("All checkpoints passed! Mission Complete!");
        return true;
    }
    if (index < nextCheckpointIndex) {
        Log::Debug(Str("Already passed checkpoint ", index, "."));
        return false;
    }
    Log::Warning(
        Str("Tried to pass checkpoint ", index, " out of order. Expected ", nextCheckpointIndex, "."));
    return false;
}

// Tries the last passed gate's DestinationTrigger, then the gate itself, then
// MissionStartPositionSec. The result is null only when the search ends at the start and that is
// unassigned.
Transform* ParkourMission::GetRespawnPointTransform() {
    auto start = [this]() -> Transform* {
        return MissionStartPositionSec ? &MissionStartPositionSec->transform() : nullptr;
    };
    const bool haveGates = !CheckPoints.empty();
    if (haveGates && lastCheckpointReachedIndex < 0) return start();
    // The upper bound guards the array access below, and an index beyond it or an empty slot falls
    // through to the warning and the start.
    if (haveGates && lastCheckpointReachedIndex < static_cast<std::int32_t>(CheckPoints.size())) {
        if (CheckPoint_Stunts* gate = CheckPoints[lastCheckpointReachedIndex].get()) {
            if (gate->DestinationTrigger) return &gate->DestinationTrigger->transform();
            Log::Warning(Str("DestinationTrigger not set for Checkpoint ", lastCheckpointReachedIndex,
                             ", using checkpoint's transform."));
            return &gate->transform();
        }
    }
    if (lastCheckpointReachedIndex >= 0)
        Log::Warning(Str("Checkpoint array invalid or checkpoint ", lastCheckpointReachedIndex,
                         " is null. Respawning at start."));
    return start();
}

void ParkourMission::RespawnPlayerAtLastCheckpoint() {
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    if (!mm || !mm->currentPlayer) {
        Log::Error("Cannot respawn player - StuntsMissionManager or currentPlayer not found.");
        return;
    }
    Transform* point = GetRespawnPointTransform();
    if (!point) {
        Log::Error(
            "Cannot respawn - Failed to get a valid respawn point (MissionStartPosition might be null?).");
        // With nowhere to put the car, the whole level is restarted instead.
        mm->Restart();
        return;
    }
    GameObject* car = mm->currentPlayer.get();
    auto* rb = car->GetComponent<Rigidbody>();
    // Dynamic again before it is moved, so the physics world takes the new pose rather than the one the
    // car was frozen at in the zone.
    if (rb) rb->SetKinematic(false);
    car->transform().SetPositionAndRotation(point->position(), point->rotation());
    if (rb) {
        // Cleared after the move, so the car does not carry the speed or spin of its fall into the
        // new attempt.
        rb->SetVelocity(Vec3(0));
        rb->SetAngularVelocity(Vec3(0));
    } else {
        Log::Warning("The car " + car->name + " has no rigid body to reset after the respawn.");
    }
    if (StuntsMissionManager::instance)
        StuntsMissionManager::instance->PostRespawnCleanup();
    else
        Log::Error("StuntsMissionManager instance missing, cannot call PostRespawnCleanup!");
}
