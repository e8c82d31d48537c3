#pragma once
#include "platform/GameObject.h"

// The scenery showcase: a billboard naming each turning order as it plays it, with the cranes,
// turbines, an advert cube, a blimp and the drifting sky round it, seen from one camera.
class SceneryShowcase {
public:
    static platform::GameObject* Build();
};
