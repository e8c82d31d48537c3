/*
 * Assembles a car's object tree and copies the blueprint's sizes into its components. The
 * controller is handed no wheel references: its FindWheels sorts the wheels into corners by their
 * position.
 */
#include "platform/vehicle/VehicleBlueprint.h"

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

GameObject* VehicleBlueprint::Build(GameObject* parent) const {
    Engine& e = Engine::Get();
    // The controller's Awake searches the children for wheels and reads their positions, so the
    // whole tree has to stand before the lifecycle is released.
    e.HoldLifecycle();
    GameObject* root = GameObject::Create(name, parent);
    root->tag = tag;
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->angularDrag = 0.1f;
    GameObject* body = GameObject::Create("Body", root);
    body->tag = tag;
    // The box is centred on its object, hence the half height: 0.38 + 0.325 puts it at 0.705.
    body->transform().SetLocalPosition(Vec3(0, bodyClearance + bodySize.y * 0.5f, 0));
    body->AddComponent<BoxCollider>()->size = bodySize;
    // Wheel centres at their design height: the suspension sits mid-travel under the car's weight.
    const char* names[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (int i = 0; i < 4; ++i) {
        // Index 2 is rear left: x = -0.8, z = -1.3 by default.
        bool front = i < 2, left = (i % 2) == 0;
        GameObject* w = GameObject::Create(names[i], root);
        w->transform().SetLocalPosition(Vec3(left ? -trackWidth * 0.5f : trackWidth * 0.5f, wheelRadius,
                                             front ? wheelBase * 0.5f : -wheelBase * 0.5f));
        auto* wheel = w->AddComponent<VehicleWheel>();
        wheel->radius = wheelRadius;
        wheel->suspensionDistance = suspensionDistance;
        wheel->suspensionSpring = suspensionSpring;
        wheel->suspensionDamper = suspensionDamper;
        wheel->wheelModel = GameObject::Create("Model", w);
    }
    auto* car = root->AddComponent<VehicleController>();
    // Awake keeps this centre because it is not zero.
    rb->SetCenterOfMass(Vec3(0, wheelRadius + 0.05f, 0));
    (void)car;
    e.ReleaseLifecycle();
    return root;
}

}  // namespace platform
