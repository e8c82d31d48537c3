/*
 * One static reference is shared by the getter and setter; an inactive selection reads as null but
 * stays stored, so reactivating brings it back.
 */
#include "platform/EventSystem.h"

namespace platform {

namespace {
Ref<GameObject>& Selected() {
    static Ref<GameObject> selected;
    return selected;
}
}  // namespace

GameObject* EventSystem::currentSelectedGameObject() {
    GameObject* g = Selected().get();
    return g && g->activeInHierarchy() ? g : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    Selected() = selected;
}

}  // namespace platform
