#pragma once
#include <string>

#include "platform/GameObject.h"

// A copy of what is drawn of a car: its meshes and materials as they are now (paint, rims, parts),
// without its bodies, colliders or scripts, so it touches nothing and nothing touches it.
class GhostModel {
public:
    // A new root object. alpha < 1 gives see-through materials, paled towards a ghostly blue.
    static platform::GameObject* Build(platform::GameObject* car, const std::string& name, float alpha);
    // The same shape as one mesh in one see-through colour (the paint paled towards blue): a single draw
    // beside the car's dozens, for the ghost that drives along every frame.
    static platform::GameObject* BuildMerged(platform::GameObject* car, const std::string& name, float alpha);
};
