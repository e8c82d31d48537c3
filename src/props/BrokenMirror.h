#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// A street mirror that shatters for good when the car drives through it.
class BrokenMirror : public platform::Component {
public:
    platform::Ref<platform::GameObject> MirrorPlane;
    platform::Ref<platform::GameObject> MirrorBroken;

    void OnTriggerEnter(platform::Collider& other) override;
};
