/*
 * Runs one gate of a stunt course. While the gate's visual is showing, Update measures the
 * distance to the car and writes it on the label. When the car enters the trigger, the gate asks
 * ParkourMission whether its index is the expected one; if so it closes, and ResetCheckpoint opens
 * it again.
 */
#include "missions/CheckPoint_Stunts.h"

#include <charconv>
#include <cmath>

#include "missions/ParkourMission.h"
#include "missions/StuntsMissionManager.h"
#include "platform/Log.h"

using namespace platform;

namespace {
std::string ParentName(GameObject* go) {
    Transform* p = go->transform().parent();
    return p ? p->gameObject()->name : "None";
}
}  // namespace

void CheckPoint_Stunts::Awake() {
    boxCollider = gameObject()->GetComponent<BoxCollider>();
    if (!checkpointAudio) checkpointAudio = gameObject()->GetComponent<AudioSource>();
    // CourseBuilder sets this to the gate's respawn point, so there the label counts down to that
    // point rather than to the gate.
    if (!DestinationTrigger) DestinationTrigger = gameObject();
    if (!Checkpoint_Visual) Log::Warning("Checkpoint_Visual not assigned on " + gameObject()->name);
    if (!boxCollider) Log::Error("No box trigger volume on checkpoint " + gameObject()->name);
    if (!checkpointAudio) Log::Warning("No audio source on checkpoint " + gameObject()->name);
}

void CheckPoint_Stunts::Update() {
    // Each handle is looked at once: every gate does this every frame.
    GameObject* visual = Checkpoint_Visual.get();
    // A passed gate has its visual hidden, so it stops measuring here.
    if (!visual || !visual->activeSelf()) return;
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    if (!mm) return;
    GameObject* current = mm->currentPlayer.get();
    if (!current) return;
    GameObject* car = player.get();
    // The car is picked up from the mission manager once and kept for as long as the handle stays
    // valid.
    if (!car) player = car = current;
    GameObject* destination = DestinationTrigger.get();
    if (!destination) return;
    distanceValue = math::Distance(gatePosition_.Of(destination->transform()), car->transform().position());
    const int metres = static_cast<int>(std::trunc(distanceValue));
    if (Text* label = distance.get(); label && !shown_.Same(label, metres)) {
        // Made in place: the label changes every metre the car covers.
        char line[32] = "Distance = ";
        // The prefix is 11 characters long, so the digits start there, and the last byte is held
        // back for the M: 57.8 gives "Distance = 57M".
        char* end = std::to_chars(line + 11, line + sizeof line - 1, metres).ptr;
        *end++ = 'M';
        label->text.assign(line, end);
    }
}

void CheckPoint_Stunts::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (passed_) return;
    GameObject* self = gameObject();
    std::string parentBefore = ParentName(self);
    Log::Debug("Checkpoint " + self->name + " entered; parent: " + parentBefore);
    ParkourMission* course = ParkourMission::instance;
    // A refusal leaves the gate armed, so driving through out of turn costs nothing here and the
    // gate can be entered again later.
    if (!course || !course->RegisterCheckpointPass(checkpointIndex)) {
        Log::Debug(
            Str("Player entered Checkpoint: ", checkpointIndex, ", but it wasn't the next expected one."));
        return;
    }
    passed_ = true;
    Log::Debug(Str("Player entered CORRECT Checkpoint: ", checkpointIndex));
    if (boxCollider) boxCollider->SetEnabled(false);
    Log::Debug("Before hiding the visual of " + self->name + ", parent: " + ParentName(self));
    if (Checkpoint_Visual) Checkpoint_Visual->SetActive(false);
    Log::Debug("After hiding the visual of " + self->name + ", parent: " + ParentName(self));
    if (checkpointAudio) checkpointAudio->Play();
    // The label needs hiding on its own, because CourseBuilder puts it beside the visual and not
    // under it.
    if (distance) distance->gameObject()->SetActive(false);
    std::string parentAfter = ParentName(self);
    if (parentAfter != parentBefore)
        Log::Error("PARENT CHANGED for " + self->name + "! New parent: " + parentAfter);
}

// Undoes what an accepted pass closed: the flag, the trigger, the visual and the label.
void CheckPoint_Stunts::ResetCheckpoint() {
    passed_ = false;
    if (boxCollider) boxCollider->SetEnabled(true);
    if (Checkpoint_Visual) Checkpoint_Visual->SetActive(true);
    if (distance) distance->gameObject()->SetActive(true);
}
