#pragma once
#include <string>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

// Pieces the gameplay scenes share: their sounds, result screens, driving controls and effects.
namespace scenes::gameplay {

platform::AudioSource* Sound(platform::GameObject* parent, const std::string& name, const char* clip,
                             const char* group, bool loop);
// A full-screen panel (hidden) with a card that pops in each time it is shown; returns the card.
platform::GameObject* Screen(platform::GameObject* canvas, const std::string& name, const std::string& title,
                             const platform::Color& accent);
// The sun and the chase camera rig every driving scene has.
platform::GameObject* SunAndCamera();
// Gold confetti over the finish, hidden.
platform::GameObject* VictoryConfetti();
// The touch pedals (brake, gas, handbrake) and the steering of the control scheme in the settings
// (arrow buttons or the on-screen wheel), under parent.
void TouchDrivingControls(platform::GameObject* parent);
// "PlayerControls": the touch driving controls and the lights; the caller adds its own buttons.
platform::GameObject* DrivingControls(platform::GameObject* canvas);
// The boost's speed-lines overlay, hidden, timing itself out once shown.
platform::GameObject* SpeedLines(platform::GameObject* canvas);

}  // namespace scenes::gameplay
