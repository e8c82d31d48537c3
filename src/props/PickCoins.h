#pragma once
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/physics/Collider.h"

// A coin on a course: pays 10 cash once, shows its pop-up and is gone a second (real time) later.
class PickCoins : public platform::Component {
public:
    platform::Ref<platform::GameObject> coin;
    platform::Ref<platform::GameObject> reward;
    platform::Ref<platform::GameObject> mainObject;
    platform::Ref<platform::AudioSource> coinaudio;

    static constexpr int kCash = 10;

    bool collected() const { return collected_; }
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Routine HideAfterCollect();
    // The car has several colliders: only the first entry of a pass may pay.
    bool collected_ = false;
};
