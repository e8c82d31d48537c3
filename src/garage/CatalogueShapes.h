#pragma once
#include <vector>

#include "garage/CarModel.h"
#include "garage/CatalogueEntries.h"
#include "platform/Graphics.h"

// The meshes of one car of the catalogue: its model, the plain tyre its wheels start with, and the
// spoilers and scoops it can be fitted with.
struct CarShapes {
    CarModel model;
    platform::MeshPtr placeholderWheel;
    std::vector<platform::MeshPtr> spoilers;
    std::vector<platform::MeshPtr> scoops;

    static CarShapes Make(const CarEntry& entry);
};

// The meshes of one wheel model: rim, brake disc, and a tread and sidewalls per width level.
struct WheelShapes {
    platform::MeshPtr rim;
    platform::MeshPtr brake;
    std::vector<platform::MeshPtr> tyres;
    std::vector<platform::MeshPtr> sidewalls;

    static WheelShapes Make(const WheelEntry& entry);
};

// The meshes of every car of the catalogue, by car index (the menu builds them all; a wheel model makes
// its own meshes when first built, as most are never fitted). Making them is geometry alone (no objects,
// no materials, no log), so it may run on a worker thread while the game thread goes on.
struct CatalogueShapes {
    std::vector<CarShapes> cars;

    static CatalogueShapes Make(const CatalogueEntries& catalogue);
};
