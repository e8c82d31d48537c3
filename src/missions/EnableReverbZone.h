#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// A tunnel's reverb: the zone object is on only while the car is inside this volume.
class EnableReverbZone : public platform::Component {
public:
    platform::Ref<platform::GameObject> ReverbZone;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
