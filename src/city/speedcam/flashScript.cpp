/*
 * Deactivates its own object, which SpeedCameraTrigger::Flash activates for the next flash.
 */
#include "city/speedcam/flashScript.h"

#include "platform/GameObject.h"

void flashScript::DisableFlash() {
    gameObject()->SetActive(false);
}
