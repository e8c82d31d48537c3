#pragma once
#include <string>
#include <vector>

#include "platform/Graphics.h"

// Rim and brake meshes of a catalogue wheel. The axle is X; the rim's face looks along -X (the outer
// side of a left-hand wheel; the right-hand copies are mirrored).
class RimMesh {
public:
    // The rim styles a wheel in content can have.
    static const std::vector<std::string>& Styles();
    static bool IsStyle(const std::string& style);

    static platform::MeshPtr Build(const std::string& style, int spokes, float radius, float width);
    // A ventilated disc with a caliper, inside the rim.
    static platform::MeshPtr Brake(float radius, float width);
};
