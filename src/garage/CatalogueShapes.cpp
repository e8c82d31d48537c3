/*
 * Computes the meshes for a whole catalogue from its plain entries. CatalogueShapes::Make builds
 * every car's shapes, but wheel shapes only for the models FactoryWheels picks, and leaves the
 * other slots null. Both vectors line up with the catalogue's own, so one index serves the entry
 * and its shapes.
 */
#include "garage/CatalogueShapes.h"

#include "garage/CarModelBuilder.h"
#include "garage/RimMesh.h"
#include "garage/TyreMesh.h"
#include "garage/WheelModelBuilder.h"
#include "platform/Meshes.h"

using namespace platform;

CarShapes CarShapes::Make(const CarEntry& entry) {
    CarShapes s;
    s.model = CarModelBuilder::Build(entry);
    s.placeholderWheel = meshes::Wheel(entry.wheelRadius, 0.22f);
    const float w = entry.body.width;
    // Each further spoiler is larger than the last, and the first size follows the body. For a
    // width of 1.8 it runs 1.44, 1.53, 1.62. Scoops grow the same way but ignore the body width.
    for (int i = 0; i < entry.spoilers; ++i)
        s.spoilers.push_back(meshes::Spoiler(w * (0.8f + 0.05f * i), 0.18f + 0.07f * i, 0.25f + 0.05f * i));
    for (int i = 0; i < entry.scoops; ++i)
        s.scoops.push_back(meshes::Scoop(0.45f + 0.1f * i, 0.08f + 0.03f * i, 0.6f + 0.1f * i));
    return s;
}

WheelShapes WheelShapes::Make(const WheelEntry& entry) {
    WheelShapes s;
    s.rim = RimMesh::Build(entry.style, entry.spokes, entry.radius * 0.7f, entry.width * 0.92f);
    s.brake = RimMesh::Brake(entry.radius * 0.7f, entry.width * 0.92f);
    // Only the tyre widens with the level; rim and brake are made once. An entry width of 0.2
    // gives 0.2, 0.228, 0.256 and so on. Treads and sidewalls are pushed together, so index equals
    // level in both.
    for (int level = 0; level < WheelModelBuilder::kWidthLevels; ++level) {
        const float width = entry.width * (1.0f + 0.14f * level);
        s.tyres.push_back(TyreMesh::Tread(entry.radius, width));
        s.sidewalls.push_back(TyreMesh::Sidewalls(entry.radius, width));
    }
    return s;
}

CatalogueShapes CatalogueShapes::Make(const CatalogueEntries& catalogue) {
    CatalogueShapes s;
    s.cars.reserve(catalogue.cars.size());
    for (const CarEntry& car : catalogue.cars) s.cars.push_back(CarShapes::Make(car));
    // Resized, not reserved, because the slots are filled out of sequence by wheel index.
    s.wheels.resize(catalogue.wheels.size());
    for (size_t w : FactoryWheels(catalogue))
        s.wheels[w] = std::make_shared<const WheelShapes>(WheelShapes::Make(catalogue.wheels[w]));
    return s;
}

// Marking flags first removes duplicates and sorts: cars on rims 2, 0, 2 give 0, 2. An index
// outside the wheel list is skipped.
std::vector<size_t> CatalogueShapes::FactoryWheels(const CatalogueEntries& catalogue) {
    std::vector<bool> fitted(catalogue.wheels.size(), false);
    for (const CarEntry& car : catalogue.cars) {
        const int rim = car.record.SavedRim_index;
        if (rim >= 0 && static_cast<size_t>(rim) < fitted.size()) fitted[static_cast<size_t>(rim)] = true;
    }
    std::vector<size_t> out;
    for (size_t w = 0; w < fitted.size(); ++w)
        if (fitted[w]) out.push_back(w);
    return out;
}
