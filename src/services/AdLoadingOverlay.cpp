/*
 * Notes the real time at each enable and deactivates its own object once showSeconds have passed.
 */
#include "services/AdLoadingOverlay.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

void AdLoadingOverlay::OnEnable() {
    shownAt_ = Time::realtimeSinceStartup();
}

void AdLoadingOverlay::Update() {
    if (Time::realtimeSinceStartup() - shownAt_ >= showSeconds) gameObject()->SetActive(false);
}
