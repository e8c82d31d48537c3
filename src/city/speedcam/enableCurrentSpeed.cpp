/*
 * Passes the animation's call on to the failed-pass handler, if one is registered.
 */
#include "city/speedcam/enableCurrentSpeed.h"

#include "city/speedcam/SpeedCamFailedAnimHandler.h"

void enableCurrentSpeed::EnableCurrentSpeed() {
    if (SpeedCamFailedAnimHandler::instance) SpeedCamFailedAnimHandler::instance->ShowCurrentSpeed();
}
