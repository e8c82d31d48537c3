/*
 * Moves the "Dir" tag along the course's targets and holds the rig above the player;
 * ArrowController finds its target through that tag.
 */
#include "missions/ArrowRig.h"

#include "missions/CheckPoint_Stunts.h"
#include "missions/ParkourMission.h"

using namespace platform;

void ArrowRig::Update() {
    ParkourMission* course = ParkourMission::instance;
    if (!course) return;
    GameObject* next = nullptr;
    const auto i = static_cast<size_t>(std::max(course->nextCheckpointIndex, 0));
    if (i < course->CheckPoints.size() && course->CheckPoints[i])
        next = course->CheckPoints[i]->gameObject();
    else if (Transform* finish = course->transform().Find("FinishPoint"))
        next = finish->gameObject();
    // Tags change hands only when the target does, and the old one is cleared first so two targets
    // never carry "Dir" together.
    if (next == target_.get()) return;
    if (GameObject* old = target_.get()) old->tag = "Untagged";
    target_ = next;
    if (next) next->tag = "Dir";
}

void ArrowRig::LateUpdate() {
    if (GameObject* player = GameObject::FindWithTag("Player"))
        transform().SetPosition(player->transform().position() + Vec3(0, height, 0));
}
