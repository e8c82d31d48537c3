/*
 * Works out the light phase from the game clock whenever it is asked; MayEnter and Update both go
 * through Phase, so cars and lamps follow one cycle.
 */
#include "city/TrafficSignals.h"

#include <cmath>

#include "city/traffic/LaneGraph.h"
#include "platform/Engine.h"

using namespace platform;

namespace {
const Color kGreen(0.15f, 0.95f, 0.3f, 1), kRed(0.95f, 0.12f, 0.1f, 1);
}

// A missing graph or an out-of-range node counts as unsignalled, and MayEnter then lets the car
// in.
bool TrafficSignals::Signalled(int node) const {
    LaneGraph* g = lanes.get();
    return g && node >= 0 && node < g->nodeCount() && g->Links(node).size() >= 4;
}

// With a cycle of 12 and a clearance of 2, the phases end at 4, 6, 10 and 12 s; at 13 s the
// remainder is 1, so phase 0 again.
int TrafficSignals::Phase() const {
    float half = 0.5f * cycleSeconds;
    float t = std::fmod(static_cast<float>(Time::time()), cycleSeconds);
    if (t < half - clearanceSeconds) return 0;
    if (t < half) return 1;
    if (t < cycleSeconds - clearanceSeconds) return 2;
    return 3;
}

bool TrafficSignals::MayEnter(int from, int to) const {
    if (!Signalled(to)) return true;
    LaneGraph* g = lanes.get();
    Vec3 d = g->NodePosition(to) - g->NodePosition(from);
    // The longer axis of the link decides; a tie counts as north-south.
    bool eastWest = std::fabs(d.x) > std::fabs(d.z);
    int phase = Phase();
    return eastWest ? phase == 0 : phase == 2;
}

void TrafficSignals::Update() {
    int phase = Phase();
    if (phase == shownPhase_) return;
    shownPhase_ = phase;
    if (eastWestLamp) eastWestLamp->SetColor(phase == 0 ? kGreen : kRed);
    if (northSouthLamp) northSouthLamp->SetColor(phase == 2 ? kGreen : kRed);
}
