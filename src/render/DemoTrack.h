#pragma once
#include <string>

#include "platform/GameObject.h"

namespace render {

// A showcase driving scene made only of engine pieces: a sunlit field with a road, ramps, gates, coins,
// billboards and blocks of buildings, and a car that drives itself down the road with the chase camera
// behind it. Screenshots and frame-time runs use it where no game level is wanted.
constexpr const char* kDemoTrackScene = "DemoTrack";
void BuildDemoTrack();

// A car with its body, wheels and rims drawn, built on the physics blueprint. Tag "Player".
platform::GameObject* BuildShowcaseCar(const platform::Color& paint);

}  // namespace render
