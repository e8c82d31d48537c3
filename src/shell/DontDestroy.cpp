/*
 * Marks its object as surviving scene loads when Start runs.
 */
#include "shell/DontDestroy.h"

#include "platform/GameObject.h"

void DontDestroy::Start() {
    platform::GameObject::DontDestroyOnLoad(gameObject());
}
