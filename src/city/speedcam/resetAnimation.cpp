/*
 * Ends the failed-pass display through its handler, if one is registered.
 */
#include "city/speedcam/resetAnimation.h"

#include "city/speedcam/SpeedCamFailedAnimHandler.h"

void resetAnimation::ResetAnim() {
    if (SpeedCamFailedAnimHandler::instance) SpeedCamFailedAnimHandler::instance->ResetAnimSettings();
}
