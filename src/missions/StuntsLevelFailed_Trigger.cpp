/*
 * Turns the player's touch on a collider into one mission failure. Entry sets a latch and switches
 * the collider off before it reports to the stunts manager. ResetTrigger undoes both, and the
 * manager calls it while cleaning up after a respawn.
 */
#include "missions/StuntsLevelFailed_Trigger.h"

#include "missions/StuntsMissionManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

using namespace platform;

namespace {
const char* Flag(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void StuntsLevelFailed_Trigger::Awake() {
    failCollider = gameObject()->GetComponent<Collider>();
    if (!failCollider) Log::Error("No Collider found on StuntsLevelFailed_Trigger: " + gameObject()->name);
}

void StuntsLevelFailed_Trigger::OnTriggerEnter(Collider& other) {
    if (triggeredThisFail || !other.CompareTag("Player")) return;
    // Tested before the latch is set, so a touch without a manager leaves the zone armed for a
    // later one.
    if (!StuntsMissionManager::instance) {
        Log::Error("StuntsMissionManager instance not found on mission fail!");
        return;
    }
    triggeredThisFail = true;
    if (failCollider) failCollider->SetEnabled(false);
    Log::Debug("Player failed the mission via Trigger.");
    // The reason must be in place first, because HandleMissionFail copies it to the failed
    // screen's label.
    StuntsMissionManager::instance->failReason = failReason;
    StuntsMissionManager::instance->HandleMissionFail();
}

void StuntsLevelFailed_Trigger::ResetTrigger() {
    Log::Debug(Str("Resetting Trigger: ", gameObject()->name,
                   ". Current triggeredThisFail = ", Flag(triggeredThisFail)));
    triggeredThisFail = false;
    if (failCollider) {
        failCollider->SetEnabled(true);
        Log::Debug(Str("Collider enabled state after reset: ", Flag(failCollider->enabled())));
    } else {
        Log::Error("FailCollider is NULL on " + gameObject()->name + " during ResetTrigger!");
    }
    Log::Debug(Str("After reset: triggeredThisFail = ", Flag(triggeredThisFail)));
}
