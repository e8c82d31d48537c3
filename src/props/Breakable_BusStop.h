#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// A bus stop that the car smashes: hidden and without its collider for 20 s while a broken copy
// tumbles at `pos`, then whole again.
class Breakable_BusStop : public platform::Component {
public:
    static constexpr double kRestoreSeconds = 20.0;

    platform::Ref<platform::GameObject> pos;  // spawn point of the broken copy
    platform::Template breakable_busStop;

    bool broken() const { return broken_; }
    void OnCollisionEnter(platform::Collision& collision) override;

private:
    void Restore();
    bool broken_ = false;
    // The collider this break switched off, so the restore turns the same one back on.
    platform::Ref<platform::Collider> disabled_;
};
