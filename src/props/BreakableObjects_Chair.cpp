/*
 * Swaps a struck prop for a broken copy and schedules the swap back; broken_ turns away further
 * hits until the timed restore clears it.
 */
#include "props/BreakableObjects_Chair.h"

#include "props/BreakableParts.h"

using namespace platform;
using namespace breakable_parts;

void BreakableObjects_Chair::OnCollisionEnter(Collision& collision) {
    if (broken_ || !HitByPlayer(collision)) return;
    broken_ = true;
    ShowParts(false);
    Collider* c = FirstCollider(gameObject(), {Shape::Mesh, Shape::Box, Shape::Sphere, Shape::Capsule});
    // Kept so the restore re-enables this same collider instead of searching again.
    disabled_ = c;
    if (c) c->SetEnabled(false);
    SpawnBroken(breakable_Chair, pos.get(), transform());
    Invoke(
        [this] {
            ShowParts(true);
            if (disabled_) disabled_->SetEnabled(true);
            disabled_.reset();
            broken_ = false;
        },
        kRestoreSeconds, "Restore");
}

void BreakableObjects_Chair::ShowParts(bool on) {
    for (auto& r : meshRenderers)
        if (r) r->SetEnabled(on);
}
