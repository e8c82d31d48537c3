#pragma once
#include <vector>

#include "garage/CarStyle.h"
#include "platform/Math.h"
#include "platform/Meshes.h"

// The side and top profiles of a car body: half width, sill and deck height along the length, where
// the cabin starts and ends, where the wheel arches cut in, and the lines the opening panels follow.
// Car space: +z to the front, +x to the right, the ground at y = 0.
class CarProfile {
public:
    CarProfile(const platform::meshes::CarBodyShape& shape, const CarStyle& style, float wheelBase,
               float wheelRadius);

    float HalfWidth(float z) const;
    float Sill(float z) const;  // underside, arches included
    float Deck(float z) const;  // top edge of the body side (the belt line)
    float Crown() const { return 0.035f; }
    // The wheel arch's top edge at z, or a negative value away from the arches.
    float Arch(float z) const;

    // Stations along the length: an even spread plus every line a panel or an arch starts on.
    std::vector<float> Stations(float spacing) const;

    const CarStyle& style;
    float length, width, clearance;
    float deck;        // belt height over the middle
    float roof;        // roof height
    float windscreen;  // z of the windscreen's foot
    float rearScreen;  // z of the rear window's foot
    float doorFront, doorRear;
    float bonnetFront, bootRear;
    float wheelZ;  // front axle at +wheelZ, rear at -wheelZ
    float archRadius;
    float wheelY;

private:
    float EndShare(float z, float reach) const;
};
