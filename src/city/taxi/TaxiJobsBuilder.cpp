/*
 * Builds the scene objects of the city's taxi jobs from its data. For each job, Build makes a
 * marker and a switched-off mission object holding the bay, the passenger and the drop-off. The
 * two halves are linked only by the job's index: the marker stores it, and the mission sits at
 * that position in TaxiMissions_Parent. Within a mission, TaxiMission_Handler holds the references
 * through which the bay, passenger and drop-off reach one another at run time.
 */
#include "city/taxi/TaxiJobsBuilder.h"

#include "city/CityGeometry.h"
#include "city/CityJobs.h"
#include "city/Gameplay_Handler.h"
#include "city/taxi/DropoutCheckPoint.h"
#include "city/taxi/Dropout_Trigger.h"
#include "city/taxi/MissionTrigger.h"
#include "city/taxi/ParkingPoint.h"
#include "city/taxi/TaxiMission_Handler.h"
#include "city/taxi/TaxiMissions_Parent.h"
#include "city/taxi/Taxi_Girl.h"
#include "city/traffic/NavigationAgent.h"
#include "platform/Animator.h"
#include "platform/Meshes.h"
#include "platform/Tween.h"
#include "platform/physics/Collider.h"
#include "profile/ProfileKeys.h"
#include "props/Spin.h"

using namespace platform;
using namespace city_geometry;

namespace {
const Color kTaxiYellow{1.0f, 0.78f, 0.08f, 1};
const Color kDropGreen{0.2f, 0.9f, 0.35f, 1};

// Turns the object about the vertical axis only, so whatever is placed here stands upright and
// faces the place's heading.
GameObject* At(GameObject* parent, const std::string& name, const CityPlace& p, float y = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPositionAndRotation(p.ground(y), math::Euler(0, p.heading, 0));
    return go;
}

// Joins all body parts into one mesh, so the figure is a single drawn object with one material.
// Part positions are relative to the passenger's origin, at her feet.
MeshPtr PassengerMesh() {
    auto mesh = std::make_shared<Mesh>();
    meshes::Append(*mesh, *meshes::Box(Vec3(0.15f, 0.8f, 0.18f)), Pose(Vec3(-0.1f, 0.4f, 0)));
    meshes::Append(*mesh, *meshes::Box(Vec3(0.15f, 0.8f, 0.18f)), Pose(Vec3(0.1f, 0.4f, 0)));
    meshes::Append(*mesh, *meshes::TaperedBox(Vec2(0.5f, 0.32f), Vec2(0.36f, 0.24f), 0.45f),
                   Pose(Vec3(0, 0.65f, 0)));
    meshes::Append(*mesh, *meshes::Box(Vec3(0.4f, 0.62f, 0.26f)), Pose(Vec3(0, 1.12f, 0)));
    meshes::Append(*mesh, *meshes::Sphere(0.13f, 8, 6), Pose(Vec3(0, 1.6f, 0)));
    return mesh;
}

// Four kerb-coloured strips round the bay, flat on the road.
void BayLines(GameObject* bay, const Vec3& size) {
    MaterialPtr paint = CityJobs::Glow("taxi_bay", kTaxiYellow, 0.4f);
    const float w = 0.25f;
    struct Strip {
        // Each strip is centred on an edge of the bay's trigger box, so the paint shows where the
        // gauge fills. For the 4.2 by 7.5 bay the long strips lie at x = -2.1 and 2.1, the short
        // ones at z = -3.75 and 3.75.
        Vec3 at, size;
    } strips[] = {{{-size.x * 0.5f, 0.03f, 0}, {w, 0.04f, size.z}},
                  {{size.x * 0.5f, 0.03f, 0}, {w, 0.04f, size.z}},
                  {{0, 0.03f, -size.z * 0.5f}, {size.x, 0.04f, w}},
                  {{0, 0.03f, size.z * 0.5f}, {size.x, 0.04f, w}}};
    for (const Strip& s : strips)
        Drawn(bay, "Line", meshes::Box(s.size), paint, false)->transform().SetLocalPosition(s.at);
    // The label stands at the far end of the bay, clear of the chase camera over the stopped car.
    CityJobs::Sign(bay, "Label", Vec3(0, 2.6f, size.z * 0.5f + 1.0f), 30, kTaxiYellow)->text = "PICK-UP";
}

Taxi_Girl* Passenger(GameObject* mission, const CityTaxiJob& job) {
    GameObject* go = At(mission, "Taxi_Girl", job.passenger);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    // A trigger, because boarding is detected by Taxi_Girl::OnTriggerEnter when the car's collider
    // meets this capsule. With height 1.8 and centre 0.9 it reaches from the ground to 1.8.
    capsule->isTrigger = true;
    capsule->radius = 0.6f;
    capsule->height = 1.8f;
    capsule->center = Vec3(0, 0.9f, 0);
    Drawn(go, "Look", PassengerMesh(), CityJobs::Glow("taxi_passenger", Color(0.85f, 0.2f, 0.55f, 1), 0.1f),
          false);
    auto* animator = go->AddComponent<Animator>();
    animator->AddState("Idle", AnimationClip{"Idle", 1.0f, true, {}});
    animator->AddState("Walk", AnimationClip{"Walk", 0.8f, true, {}});
    // Taxi_Girl switches both transitions through the one CanWalk flag, so the name must match the
    // string used there.
    animator->AddTransition("Idle", "Walk", {{"CanWalk", Animator::Condition::If, 0}});
    animator->AddTransition("Walk", "Idle", {{"CanWalk", Animator::Condition::IfNot, 0}});
    // No path graph is assigned here; without one the agent walks straight to the car.
    auto* agent = go->AddComponent<NavigationAgent>();
    agent->speed = 1.8f;
    agent->stoppingDistance = 0.8f;
    auto* girl = go->AddComponent<Taxi_Girl>();
    girl->animator = animator;
    girl->agent = agent;
    return girl;
}

GameObject* Dropoff(GameObject* mission, const CityTaxiJob& job) {
    GameObject* go = At(mission, "DropoutPoint", job.dropoff);
    // Stays off until the passenger boards, when Taxi_Girl::OnTriggerEnter switches it on.
    go->SetActive(false);
    const Vec3 size(9, 4, 9);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    // Raised by half its height: a box 4 high centred at 2 covers 0 to 4 above the ground.
    box->center = Vec3(0, size.y * 0.5f, 0);
    MaterialPtr glow = CityJobs::Glow("taxi_dropoff", kDropGreen, 0.7f);
    GameObject* ring = Drawn(go, "Ring", meshes::Cylinder(3.5f, 0.08f, 32), glow, false);
    ring->transform().SetLocalPosition(Vec3(0, 0.05f, 0));
    GameObject* beacon = Drawn(go, "Beacon", meshes::Cylinder(0.35f, 14.0f, 12), glow, false);
    beacon->transform().SetLocalPosition(Vec3(0, 7.0f, 0));
    Text* label = CityJobs::Sign(go, "Distance", Vec3(0, 5.0f, 0), 34, kDropGreen);
    go->AddComponent<Dropout_Trigger>();
    auto* read = go->AddComponent<DropoutCheckPoint>();
    read->distance = label;
    // The read-out's target is the drop-off object itself, so the label hangs on the very point it
    // measures to.
    read->DestinationTrigger = go;
    return go;
}
}  // namespace

GameObject* TaxiJobsBuilder::Marker(GameObject* parent, const CityTaxiJob& job, int index) {
    GameObject* go = At(parent, "MissionTrigger_" + std::to_string(index), job.at);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(7, 4, 7);
    box->center = Vec3(0, 2, 0);
    MaterialPtr glow = CityJobs::Glow("taxi_marker", kTaxiYellow, 0.6f);
    Drawn(go, "Disc", meshes::Cylinder(3.0f, 0.06f, 32), glow, false)
        ->transform()
        .SetLocalPosition(Vec3(0, 0.04f, 0));
    GameObject* spinner = GameObject::Create("Spinner", go);
    spinner->transform().SetLocalPosition(Vec3(0, 2.6f, 0));
    // Only what hangs under the spinner turns; the disc, the label and the trigger box are
    // attached to the marker itself and keep its heading.
    spinner->AddComponent<Spin>();
    Drawn(spinner, "Roof", meshes::Box(Vec3(1.6f, 0.6f, 0.5f)), glow, false);
    CityJobs::Sign(go, "Label", Vec3(0, 4.0f, 0), 34, kTaxiYellow)->text = "TAXI";
    auto* trigger = go->AddComponent<MissionTrigger>();
    trigger->TaxiMission = true;
    // Must equal this job's position in TaxiMissions_Parent::TaxiMissions, because ShowTaxiMission
    // looks the job up by this number.
    trigger->TaxiMissionIndex = index;
    return go;
}

GameObject* TaxiJobsBuilder::Mission(GameObject* parent, const CityTaxiJob& job, int index) {
    GameObject* go = GameObject::Create(ProfileKeys::TaxiMission_ + std::to_string(index), parent);
    // Switched off before the handler is added, because TaxiMission_Handler::OnEnable claims the
    // shared instance. That should happen when the job is started, not while the city is being
    // built.
    go->SetActive(false);
    GameObject* pickup = At(go, "PickupPoint", job.pickup);
    const Vec3 bay(4.2f, 3.0f, 7.5f);
    auto* box = pickup->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = bay;
    // The same size drives the trigger and the painted lines below, so a change to the bay keeps
    // both in step.
    box->center = Vec3(0, bay.y * 0.5f, 0);
    BayLines(pickup, bay);
    pickup->AddComponent<ParkingPoint>();
    auto* handler = go->AddComponent<TaxiMission_Handler>();
    // ParkingPoint and Taxi_Girl find each other's objects through these three references, so all
    // of them must be set before the job is switched on.
    handler->PickupPoint = pickup;
    handler->taxi_girl = Passenger(go, job);
    handler->DropoutPoint = Dropoff(go, job);
    return go;
}

void TaxiJobsBuilder::Build(GameObject* root, Gameplay_Handler* h, const CityData& city) {
    GameObject* markers = GameObject::Create("MissionTriggers", root);
    GameObject* missions = GameObject::Create("TaxiMissions", root);
    auto* parent = missions->AddComponent<TaxiMissions_Parent>();
    parent->CurrentActiveMissionName = ProfileKeys::TaxiMissionCompleted;
    // Marker and mission are made in the same pass with the same i. Leaving out a job on one side
    // only would shift the indexes, and markers would start the wrong jobs.
    for (size_t i = 0; i < city.taxiJobs.size(); ++i) {
        Marker(markers, city.taxiJobs[i], static_cast<int>(i));
        parent->TaxiMissions.emplace_back(Mission(missions, city.taxiJobs[i], static_cast<int>(i)));
    }
    // The controller receives the parent of all markers rather than each one; h is used unchecked
    // and must not be null.
    h->MissionTriggers = markers;
}
