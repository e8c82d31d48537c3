/*
 * Gives the player's car its boost, using a body found at Start and a controller and particles
 * registered statically by the scene, so the car needs no link of its own to them.
 */
#include "missions/PlayerVehicleSttings.h"

using namespace platform;

PlayerVehicleSttings* PlayerVehicleSttings::instance = nullptr;
Ref<Component> PlayerVehicleSttings::sceneController_;
Ref<GameObject> PlayerVehicleSttings::sceneSpeedParticles_;

void PlayerVehicleSttings::RegisterScene(Component* controller, GameObject* speedParticles) {
    sceneController_ = controller;
    sceneSpeedParticles_ = speedParticles;
}

void PlayerVehicleSttings::Start() {
    instance = this;
    rb = gameObject()->GetComponent<Rigidbody>();
}

void PlayerVehicleSttings::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PlayerVehicleSttings::StartSpeedBoost() {
    if (!sceneController_ || !rb) return;
    if (sceneSpeedParticles_) sceneSpeedParticles_->SetActive(true);
    Transform& t = transform();
    // Acceleration mode ignores mass: at a physics step of 0.02 s, 600 m/s² adds 12 m/s.
    rb->AddForce(t.forward() * SpeedBoostThrust, ForceMode::Acceleration);
    Vec3 at = jumpAnchor ? jumpAnchor->transform().position() : t.position();
    // An impulse is divided by mass, so 2500 N·s lifts a 1250 kg car at 2 m/s; applied away from
    // the centre of mass, it also tips the car.
    rb->AddForceAtPosition(t.up() * jumpForce, at, ForceMode::Impulse);
}
