#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/physics/Rigidbody.h"

// The car's boost: a forward push and a lift at the jump anchor, as often as the button is pressed.
class PlayerVehicleSttings : public platform::Component {
public:
    static PlayerVehicleSttings* instance;

    platform::Ref<platform::Rigidbody> rb;
    float SpeedBoostThrust = 600.0f;  // m/s^2 over one physics step
    float jumpForce = 2500.0f;        // N·s at the jump anchor
    platform::Ref<platform::GameObject> jumpAnchor;
    platform::Ref<platform::GameObject> SpeedParticles;

    // The scene controller that owns the running level, with its speed-lines object. The boost works
    // only while such a controller is alive.
    static void RegisterScene(platform::Component* controller, platform::GameObject* speedParticles);

    void StartSpeedBoost();

    void Start() override;
    void OnDestroy() override;

private:
    static platform::Ref<platform::Component> sceneController_;
    static platform::Ref<platform::GameObject> sceneSpeedParticles_;
};
