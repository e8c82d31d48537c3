#pragma once
#include <memory>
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

// The meshes of every car of the catalogue, by car index (the menu builds them all), and of the wheel
// models the cars leave the factory on, by wheel index (the menu's car is fitted with one of them at once;
// any other model makes its own meshes when first built, as most are never fitted). Making them is
// geometry alone (no objects, no materials, no log), so it may run on a worker thread while the game
// thread goes on.
struct CatalogueShapes {
    std::vector<CarShapes> cars;
    std::vector<std::shared_ptr<const WheelShapes>> wheels;  // empty where not made ahead

    static CatalogueShapes Make(const CatalogueEntries& catalogue);
    // The wheel models the shipped cars are fitted with, each once, in index order.
    static std::vector<size_t> FactoryWheels(const CatalogueEntries& catalogue);
};
