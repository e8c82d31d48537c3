#pragma once

namespace platform {

// The sky's and the ground's fill light over the whole scene: 1 by day. A scene with its own time of
// day dims it at night, so unlit surfaces go dark and only lamps and headlights show them.
class AmbientLight {
public:
    static float intensity();
    static void SetIntensity(float intensity);  // clamped to [0, 2]
    static void Reset();
};

}  // namespace platform
