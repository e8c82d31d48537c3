#pragma once
#include "platform/GameObject.h"

class StuntsMissionManager;

namespace scenes {

// The ghost of the course's best run and its time read-out under the timer, and the replay of the last
// run: its button on the complete screen and its own bar of buttons.
void BuildGhostAndReplay(platform::GameObject* root, platform::GameObject* canvas, StuntsMissionManager* mm);

}  // namespace scenes
