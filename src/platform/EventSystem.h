#pragma once
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace platform {

// Which interface element the player last pressed or moved the keyboard focus to. A press on the
// interface selects the element under it, a press on the 3D view clears the selection, so 3D views can
// ignore a drag that began on a button.
class EventSystem {
public:
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* selected);
};

}  // namespace platform
