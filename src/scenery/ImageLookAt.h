#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

// A sign that turns with the player's car: it always looks along the car's heading, so the driver
// reads it from behind whichever way the car goes.
class ImageLookAt : public platform::Component {
public:
    static ImageLookAt* instance;
    platform::Ref<platform::GameObject> player;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool reported_ = false;
};
