#pragma once
#include "platform/GameObject.h"

class Gameplay_Handler;

namespace scenes {
// The city's job screens on its canvas: the taxi offer, instructions, pick-up gauge, distance and
// job-complete panels; the speed camera's flash, celebration and failed-pass read-out; and the
// speedometer among the driving controls.
void BuildCityJobScreens(platform::GameObject* canvas, Gameplay_Handler* h);
}  // namespace scenes
