#pragma once
#include <cstddef>

#include "platform/Graphics.h"
#include "platform/Math.h"

// A car model made in code, one mesh per material so a car costs a handful of draw calls. The opening
// panels are separate meshes whose origin is their hinge, given in car space.
struct CarModel {
    struct Opening {
        platform::MeshPtr mesh;
        platform::MeshPtr glass;  // a tailgate's window (may be empty)
        platform::Vec3 hinge{0, 0, 0};
        platform::Vec3 open{0, 0, 0};  // local Euler angles of the hinge when open
    };
    platform::MeshPtr body;    // paint: the lofted shell, bumpers and mirrors
    platform::MeshPtr glass;   // windows
    platform::MeshPtr trim;    // black plastic, grille, interior, underside
    platform::MeshPtr chrome;  // plates, exhausts, chrome bumpers
    platform::MeshPtr headLamps;
    platform::MeshPtr tailLamps;
    Opening leftDoor, rightDoor, bonnet, boot;
    platform::Vec3 spoilerMount{0, 0, 0};  // on the boot lid's trailing edge
    platform::Vec3 scoopMount{0, 0, 0};    // middle of the bonnet

    // Triangles of every mesh of the model.
    size_t Triangles() const;
};
