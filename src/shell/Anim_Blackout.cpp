/*
 * Switches its whole game object off rather than destroying it.
 */
#include "shell/Anim_Blackout.h"

#include "platform/GameObject.h"

void Anim_Blackout::DisableObject() {
    gameObject()->SetActive(false);
}
