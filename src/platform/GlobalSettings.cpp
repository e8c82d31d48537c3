/*
 * Runs each subsystem's own reset in turn; the toast is touched only when an engine exists, so
 * this works without one.
 */
#include "platform/GlobalSettings.h"

#include "platform/AmbientLight.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Quality.h"
#include "platform/Toast.h"

namespace platform {

void ResetGlobalSettings() {
    AudioMixer::Main().Reset();
    AudioListener::Reset();
    QualitySettings::Reset();
    Screen::Reset();
    AmbientLight::Reset();
    if (Engine::HasInstance()) Toast::Hide();
}

}  // namespace platform
