#pragma once
#include "platform/Graphics.h"

// The rubber of a catalogue wheel, along the X axle like the rim: a tread of raised blocks (the tyre's
// tread texture lies on them) and the sidewalls, which bulge out a little and carry a band of raised
// lettering, in a rubber of their own.
class TyreMesh {
public:
    static platform::MeshPtr Tread(float radius, float width);
    static platform::MeshPtr Sidewalls(float radius, float width);
    // Dark rubber with the lettering band, shared by every tyre.
    static platform::MaterialPtr SidewallMaterial();
};
