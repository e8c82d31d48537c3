#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// A diamond token in the city: driving through it while it shows pays 10 and hides it for 40 s.
class DiamondCollector : public platform::Component {
public:
    static constexpr int kAmount = 10;
    static constexpr double kReshowSeconds = 40.0;

    platform::Ref<platform::GameObject> Diamond;

    bool collected() const { return collected_; }
    void diamondenable();

    void OnTriggerEnter(platform::Collider& other) override;

private:
    // The volume stays live while the token is hidden: only a showing, uncollected token pays, and it
    // is marked collected before paying, so a second collider of the car in the same step gets nothing.
    bool collected_ = false;
};
