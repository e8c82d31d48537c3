#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"

namespace platform {
class LaneGraph;
}

// Traffic lights at the city's four-way junctions: east-west traffic and north-south traffic take
// turns, with a short all-red between. Other junctions are give-way (the drivers' own look-ahead).
class TrafficSignals : public platform::Component {
public:
    platform::Ref<platform::LaneGraph> lanes;
    float cycleSeconds = 12;
    float clearanceSeconds = 2;
    // Lamps to colour: one material for the lamps facing each axis.
    platform::MaterialPtr eastWestLamp, northSouthLamp;

    // May a car arriving over link from -> to enter the junction at `to` now?
    bool MayEnter(int from, int to) const;
    bool Signalled(int node) const;
    // 0 east-west green, 1 all red, 2 north-south green, 3 all red.
    int Phase() const;

    void Update() override;

private:
    int shownPhase_ = -1;
};
