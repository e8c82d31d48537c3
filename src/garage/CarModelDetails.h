#pragma once
#include "garage/CarFacets.h"
#include "garage/CarProfile.h"

// The small parts that make a shell read as a car: lamps, grille, bumpers, plates, mirrors, exhausts,
// the interior seen through an open door, and each style's own pieces (a pickup's bed, a roadster's
// roll hoops, roof rails, engine louvres).
class CarModelDetails {
public:
    static void Add(const CarProfile& p, CarFacets& f);

private:
    static void Ends(const CarProfile& p, CarFacets& f);
    static void Sides(const CarProfile& p, CarFacets& f);
    static void StyleParts(const CarProfile& p, CarFacets& f);
};
