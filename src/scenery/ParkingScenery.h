#pragma once
#include "platform/GameObject.h"

struct ParkingData;

// Round a parking lot: billboards on its far and side edges, an advert cube, a crane and turbines
// down in the valley beyond, and the drifting clouds. Nothing of it is solid.
class ParkingScenery {
public:
    static void Dress(platform::GameObject* root, const ParkingData& level);
};
