/*
 * Builds an object tree for each speed camera in the city data: a root, a pole carrying head,
 * lens, board and signs, and a trigger volume. The root is placed and turned to the camera's
 * heading, so the offsets below are in its own frame. The trigger receives the root, both signs
 * and the reward and speed; it writes the signs in its Start and hides the whole root once it has
 * paid.
 */
#include "city/speedcam/SpeedCameraBuilder.h"

#include "city/CityGeometry.h"
#include "city/CityJobs.h"
#include "city/speedcam/SpeedCameraTrigger.h"
#include "platform/Meshes.h"
#include "platform/physics/Collider.h"

using namespace platform;
using namespace city_geometry;

GameObject* SpeedCameraBuilder::Camera(GameObject* parent, const CitySpeedCamera& cam, const CityData& city,
                                       int index) {
    GameObject* go = GameObject::Create("SpeedCamera_" + std::to_string(index), parent);
    go->transform().SetPositionAndRotation(cam.at.ground(), math::Euler(0, cam.at.heading, 0));
    // The pole stands on the sidewalk, the head leaning out over the road.
    const float kerb = 0.5f * city.roadWidth + 0.5f * city.sidewalkWidth;
    GameObject* pole = GameObject::Create("Pole", go);
    // Half the road plus half the sidewalk lands mid-sidewalk: a road of 10 and a sidewalk of 3
    // give 5 + 1.5 = 6.5 from the root.
    pole->transform().SetLocalPosition(Vec3(kerb, 0, 0));
    MaterialPtr metal = Paint("lampPost");
    // Raised by 2.6, half its length of 5.2, so that its foot is on the ground.
    Drawn(pole, "Post", meshes::Cylinder(0.14f, 5.2f, 10), metal)
        ->transform()
        .SetLocalPosition(Vec3(0, 2.6f, 0));
    GameObject* head = Drawn(pole, "Head", meshes::Box(Vec3(0.9f, 0.55f, 0.7f)),
                             CityJobs::Glow("speedcam_head", Color(0.95f, 0.85f, 0.1f, 1), 0.2f));
    head->transform().SetLocalPosition(Vec3(-0.5f, 5.0f, 0));
    GameObject* lens = Drawn(pole, "Lens", meshes::Cylinder(0.16f, 0.1f, 12),
                             CityJobs::Glow("speedcam_lens", Color(0.2f, 0.2f, 0.25f, 1), 0.0f), false);
    // The head is 0.7 deep, so its face is at -0.35. The lens, 0.1 thick and centred at -0.38,
    // spans -0.33 to -0.43: slightly sunk in and still standing proud.
    lens->transform().SetLocalPosition(Vec3(-0.5f, 5.0f, -0.38f));
    // Tips the cylinder from upright to lie along the road.
    lens->transform().SetLocalRotation(math::Euler(90, 0, 0));
    GameObject* board = Drawn(pole, "Board", meshes::Box(Vec3(1.6f, 1.1f, 0.08f)), Paint("paint"));
    board->transform().SetLocalPosition(Vec3(0, 3.4f, -0.1f));
    Text* rewardText = CityJobs::Sign(pole, "RewardText", Vec3(0, 6.4f, 0), 26, Color(0.3f, 1, 0.4f, 1));
    Text* speedText =
        CityJobs::Sign(pole, "RequiredSpeedText", Vec3(0, 5.8f, 0), 30, Color(1, 0.85f, 0.2f, 1));

    GameObject* volume = GameObject::Create("Trigger", go);
    auto* box = volume->AddComponent<BoxCollider>();
    // Without this the box would be a solid wall across the road.
    box->isTrigger = true;
    box->size = Vec3(city.roadWidth, 4, 2);
    // Half the height of 4, so the volume starts at ground level.
    box->center = Vec3(0, 2, 0);
    auto* trigger = volume->AddComponent<SpeedCameraTrigger>();
    trigger->Parent = go;
    trigger->RewardText = rewardText;
    trigger->RequiredSpeedText = speedText;
    trigger->reward = cam.reward;
    trigger->MaxSpeed = cam.requiredSpeed;
    return go;
}

void SpeedCameraBuilder::Build(GameObject* parent, const CityData& city) {
    for (size_t i = 0; i < city.speedCameras.size(); ++i)
        Camera(parent, city.speedCameras[i], city, static_cast<int>(i));
}
