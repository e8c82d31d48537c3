#pragma once
#include "garage/CarFacets.h"
#include "garage/CarModel.h"
#include "garage/CarProfile.h"
#include "garage/CatalogueEntries.h"

// Builds a car's model from its catalogue shape and style: a shell lofted along the side and top
// profiles (rounded ends, wheel arches, sills, belt line), a glasshouse whose faces are glass or pillar,
// and the doors, bonnet and boot cut out of the shell as panels of their own.
class CarModelBuilder {
public:
    static CarModel Build(const CarEntry& entry);

private:
    static void LoftShell(const CarProfile& p, CarFacets& f);
    static void LoftCabin(const CarProfile& p, CarFacets& f);
};
