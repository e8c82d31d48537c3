/*
 * Steps the failed-pass display from one text to the next and finally hides the animation object
 * held by Gameplay_Handler. ResetAnimSettings turns the warning back on so that the next failed
 * pass opens with it.
 */
#include "city/speedcam/SpeedCamFailedAnimHandler.h"

#include "city/Gameplay_Handler.h"

using namespace platform;

SpeedCamFailedAnimHandler* SpeedCamFailedAnimHandler::instance = nullptr;

namespace {
void SetShown(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void SpeedCamFailedAnimHandler::Start() {
    instance = this;
}

void SpeedCamFailedAnimHandler::OnDestroy() {
    // A handler that has been replaced must not clear its successor's pointer.
    if (instance == this) instance = nullptr;
}

void SpeedCamFailedAnimHandler::ShowCurrentSpeed() {
    SetShown(WarningText, false);
    SetShown(CurrentSpeed, true);
}

void SpeedCamFailedAnimHandler::ShowRequiredSpeed() {
    SetShown(RequiredSpeed, true);
    SetShown(CurrentSpeed, false);
}

void SpeedCamFailedAnimHandler::ResetAnimSettings() {
    SetShown(WarningText, true);
    SetShown(RequiredSpeed, false);
    if (Gameplay_Handler::instance) SetShown(Gameplay_Handler::instance->SpeedCamFailedAnim, false);
}
