#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Math.h"

namespace platform {

class Rigidbody;
class VehicleController;

// Chase camera rig for the player's car. The view camera lives on a child object ("ViewCamera"), made
// in Awake when the rig has none: its field of view and occlusion-culling flag are the ones the game
// sets. Views: a smooth chase from behind, a hood view, and a cinematic view that orbits the car.
class VehicleCamera : public Component {
public:
    enum class Mode { Chase = 0, Hood = 1, Cinematic = 2 };

    Ref<VehicleController> target;   // empty: follows VehicleSceneManager's player vehicle
    Ref<GameObject> follow;          // when set, watched instead of any car (a replay's copy of one)
    bool useCinematicCamera = true;  // "cinematic view enabled"
    bool useHoodCamera = true;
    float chaseDistance = 6.0f;
    float chaseHeight = 2.0f;
    float chaseLookHeight = 1.0f;
    float positionSmoothing = 8.0f;  // per second
    float rotationSmoothing = 10.0f;
    float chaseFieldOfView = 60.0f;
    float speedFieldOfView = 12.0f;  // extra degrees at top speed
    Vec3 hoodOffset{0, 1.1f, 0.4f};
    float cinematicRadius = 7.0f;
    float cinematicHeight = 2.5f;
    float cinematicOrbitSpeed = 25.0f;  // degrees per second
    float clearance = 0.3f;             // how far the camera keeps off geometry between it and the car

    Mode mode() const { return mode_; }
    // Switches view; the cinematic view is refused when it is not enabled.
    void SetMode(Mode m);
    // Chase -> hood -> chase (the camera button).
    void ChangeCamera();
    // Back to the chase or hood view the player had before the cinematic view.
    void ReturnToDrivingView() { SetMode(lastDrivingMode_); }
    Mode lastDrivingMode() const { return lastDrivingMode_; }
    // The camera beneath the rig.
    Camera* viewCamera() const;
    // Places the camera at once (after a spawn or a teleport).
    void Snap();
    // For a scene where nothing but the picture reads the camera's pose (no culling or rule looks from
    // it): the rig is left where it is while no frame is drawn.
    void PlaceOnlyWhenDrawn() { SetDrawOnly(kLateUpdateHook); }

    void Awake() override;
    void LateUpdate() override;

private:
    VehicleController* Target() const;
    void Place(float dt, bool snap);
    // Where the watched object is drawn, its body (if any) and its share of top speed; false for none.
    bool Watched(Vec3& pos, Quat& rot, Rigidbody*& body, float& speedShare) const;
    Vec3 KeepClear(const Rigidbody* own, const Vec3& carPos, const Vec3& camPos) const;
    Mode mode_ = Mode::Chase;
    Mode lastDrivingMode_ = Mode::Chase;
    float orbitAngle_ = 0;
    bool placed_ = false;
    Vec3 heading_{0, 0, 1};
    bool hasHeading_ = false;
    Ref<Camera> camera_;
};

}  // namespace platform
