#pragma once
#include "platform/Graphics.h"

// Pictures of the menu, drawn in code: star ratings, avatars and the reward icons.
namespace menu_art {
// Three star slots with the first n filled (n = 0 draws three empty slots).
platform::SpritePtr Stars(int filled);
// One gold star (the level-complete award).
platform::SpritePtr Star();
// A round avatar face in one of a few colours.
platform::SpritePtr Avatar(int index);
platform::SpritePtr CashIcon();
platform::SpritePtr DiamondIcon();
// The upgrade categories: a speedometer, a pair of forward chevrons and a tyre with its tread.
platform::SpritePtr SpeedIcon();
platform::SpritePtr AccelerationIcon();
platform::SpritePtr HandlingIcon();
platform::SpritePtr SpecialIcon();
platform::SpritePtr LockIcon();
// The on-screen steering wheel turned by an angle (degrees, clockwise), its top marked in gold.
platform::SpritePtr SteeringWheel(float turnDegrees);
}  // namespace menu_art
