/*
 * Sums frame time until the total exceeds the limit, then destroys its object.
 */
#include "props/AutoDestroy.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

void AutoDestroy::Update() {
    time += static_cast<float>(Time::deltaTime());
    if (time > Time_To_Destroy) GameObject::Destroy(gameObject());
}
