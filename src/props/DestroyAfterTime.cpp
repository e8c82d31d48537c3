/*
 * Queues one delayed destruction at Start; nothing here cancels it.
 */
#include "props/DestroyAfterTime.h"

#include "platform/GameObject.h"

using namespace platform;

void DestroyAfterTime::Start() {
    Invoke([this] { GameObject::Destroy(gameObject()); }, kSeconds);
}
