#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// A street chair or bench the car smashes: every visible part hidden and the collider off for 20 s
// while a broken copy lies at `pos`, then whole again.
class BreakableObjects_Chair : public platform::Component {
public:
    static constexpr double kRestoreSeconds = 20.0;

    platform::Ref<platform::GameObject> pos;  // spawn point of the broken copy
    platform::Template breakable_Chair;
    std::vector<platform::Ref<platform::MeshRenderer>> meshRenderers;

    bool broken() const { return broken_; }
    void OnCollisionEnter(platform::Collision& collision) override;

private:
    void ShowParts(bool on);
    bool broken_ = false;
    platform::Ref<platform::Collider> disabled_;
};
