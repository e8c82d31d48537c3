#pragma once
#include <cstdint>
#include <set>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "platform/physics/Collider.h"

// A speed camera across a city road: passing it at its speed or faster pays its reward once and
// removes it; passing above kNoticeSpeed but slower shows the car's speed against the one asked for.
class SpeedCameraTrigger : public platform::Component {
public:
    static constexpr int kNoticeSpeed = 40;  // km/h: at or below this the camera ignores the car

    platform::Ref<platform::GameObject> Parent;
    platform::Ref<platform::Text> RewardText;
    platform::Ref<platform::Text> RequiredSpeedText;
    std::int32_t reward = 0;
    std::int32_t MaxSpeed = 0;
    std::int32_t speed = 0;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void Pass();
    void Flash();
    // The car's colliders now inside: a pass begins when the first enters and ends when the last leaves,
    // so a car of several colliders is judged once per pass.
    std::set<const platform::Collider*> inside_;
    bool paid_ = false;
};
