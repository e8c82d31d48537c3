#pragma once
#include "garage/FacetMesh.h"

// The meshes a car model is being grown into, one per material and one per opening panel.
struct CarFacets {
    FacetMesh body{"CarBody"}, glass{"CarGlass"}, trim{"CarTrim"}, chrome{"CarChrome"};
    FacetMesh headLamps{"CarHeadLamps"}, tailLamps{"CarTailLamps"};
    FacetMesh leftDoor{"CarLeftDoor"}, rightDoor{"CarRightDoor"}, bonnet{"CarBonnet"}, boot{"CarBoot"};
    FacetMesh bootGlass{"CarBootGlass"};
};
