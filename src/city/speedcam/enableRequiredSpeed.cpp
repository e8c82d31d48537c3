/*
 * Moves the failed-pass display on to the required speed, if a handler is registered.
 */
#include "city/speedcam/enableRequiredSpeed.h"

#include "city/speedcam/SpeedCamFailedAnimHandler.h"

void enableRequiredSpeed::EnableRequiredSpeed() {
    if (SpeedCamFailedAnimHandler::instance) SpeedCamFailedAnimHandler::instance->ShowRequiredSpeed();
}
