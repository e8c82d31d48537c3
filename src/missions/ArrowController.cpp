/*
 * Points the arrow at the object tagged "Dir" while cantrack is set, and logs and totals the
 * distance to it once. The first component to wake holds the static instance until it is
 * destroyed.
 */
#include "missions/ArrowController.h"

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

ArrowController* ArrowController::instance = nullptr;

void ArrowController::Awake() {
    if (!instance) instance = this;
}

void ArrowController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ArrowController::Update() {
    if (!cantrack) return;
    // Past the first measure, all that is left is pointing the arrow, which only the picture shows.
    if (distancecheck && !Engine::Get().framesDrawn()) return;
    GameObject* target = GameObject::FindWithTag("Dir");
    GameObject* player = GameObject::FindWithTag("Player");
    if (target) {
        Transform& pointer = arrow ? arrow->transform() : transform();
        pointer.LookAt(target->transform().position());
    }
    if (target && player)
        _distance = math::Distance(target->transform().position(), player->transform().position());
    if (!distancecheck) {
        // The fraction is dropped before adding, so 152.9 counts as 152.
        distancetraveled = static_cast<std::int32_t>(_distance);
        Log::Debug(Str("Current Distance: ", distancetraveled));
        totaldistance += distancetraveled;
        Log::Debug(Str("Total Distance: ", totaldistance));
        // Closes the one-time measure; later frames still refresh _distance but leave the total
        // alone.
        distancecheck = true;
    }
}
