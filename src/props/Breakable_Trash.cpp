/*
 * Hides the bin and its collider on a player hit, spawns the broken copy, and lets a delayed
 * Restore undo the hiding; broken_ spans the whole interval.
 */
#include "props/Breakable_Trash.h"

#include "platform/Graphics.h"
#include "props/BreakableParts.h"

using namespace platform;
using namespace breakable_parts;

void Breakable_Trash::OnCollisionEnter(Collision& collision) {
    // Several of the car's colliders can touch in one step: one break per hit.
    if (broken_ || !HitByPlayer(collision)) return;
    broken_ = true;
    if (auto* r = gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(false);
    Collider* c = FirstCollider(gameObject(), {Shape::Capsule, Shape::Box, Shape::Sphere, Shape::Mesh});
    disabled_ = c;
    if (c) c->SetEnabled(false);
    SpawnBroken(breakable_Trash, pos.get(), transform());
    Invoke([this] { Restore(); }, kRestoreSeconds, "Restore");
}

// Brings back what the break switched off. disabled_ is empty if no collider was found, and
// clearing broken_ re-arms the bin.
void Breakable_Trash::Restore() {
    if (auto* r = gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(true);
    if (disabled_) disabled_->SetEnabled(true);
    disabled_.reset();
    broken_ = false;
}
