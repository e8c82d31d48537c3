/*
 * Lays out a city's scenery under one Scenery object, with positions worked out from the extents
 * in CityData. Build places the clouds and the row of southern billboards, hands the building site
 * to its helper, then puts turbines in the west. Last it walks the grid cells, asking KindAt what
 * stands on each and dressing the park and stunt park blocks.
 */
#include "scenery/CityScenery.h"

#include <string>

#include "city/CityData.h"
#include "scenery/AmbientProps.h"
#include "scenery/BillboardBuilder.h"
#include "scenery/SceneryArt.h"

using namespace platform;

namespace {

// The kind of block at a grid cell, empty when there is none.
std::string KindAt(const CityData& city, int column, int row) {
    for (const CityBlock& b : city.blocks)
        if (b.column == column && b.row == row) return b.kind;
    return "";
}

void BuildingSite(GameObject* scenery, const CityData& city, float edge) {
    const Vec3 at(edge + 14, 0, city.HalfExtent() * 0.6f);
    GameObject* site = GameObject::Create("BuildingSite", scenery);
    AmbientProps::Crane(site, at, 200, 7);
    BillboardBuilder::Options o;
    o.adverts = {3, 9, 6};
    o.order = ::OperationDirection::OutsideIn;
    BillboardBuilder::Build(site, "Billboard_Site", at + Vec3(-2, 0, -28), 90, o);  // to the ring road
    // Seen from a block away; hidden, with its crane and billboard, once the car is further off.
    AmbientProps::ShowNear(scenery, site, at + Vec3(-60, 5, 0), Vec3(150, 30, 170));
    // Hung on scenery, not on site, so hiding the site does not take the sound zone with it.
    AmbientProps::SoundZone(scenery, "BuildingSiteSound", at + Vec3(-14, 4, 0), Vec3(40, 12, 60),
                            SceneryArt::WorksSound());
}

}  // namespace

void CityScenery::Build(GameObject* root, const CityData& city) {
    GameObject* scenery = GameObject::Create("Scenery", root);
    const float half = city.HalfExtent();
    const float edge = half + 0.5f * city.roadWidth + city.sidewalkWidth;  // the outer pavement's edge
    AmbientProps::DriftingSky(scenery, 1.0f);
    const ::OperationDirection orders[] = {::OperationDirection::LeftToRight, ::OperationDirection::InsideOut,
                                           ::OperationDirection::RightToLeft};
    // The three stand at x of -0.6, 0 and 0.6 times half, and wait 4, 5 and 6 before a turn, so
    // they fall out of step.
    for (int i = 0; i < 3; ++i) {
        BillboardBuilder::Options o;
        o.order = orders[i];
        o.adverts = {i * 2, 11, 8 + i};
        o.waitBeforeTurn = 4.0f + float(i);
        // Along the southern edge, the pictures to the city.
        BillboardBuilder::Build(scenery, "Billboard_South" + std::to_string(i),
                                Vec3(-half * 0.6f + half * 0.6f * float(i), 0, -edge - 9), 180, o);
    }
    BuildingSite(scenery, city, edge);
    // z runs evenly from -half to half: with half at 300 the four stand at -300, -100, 100 and
    // 300, every other one 20 further out.
    for (int i = 0; i < 4; ++i)
        AmbientProps::WindTurbine(
            scenery,
            Vec3(-edge - city.groundMargin - 40 - 20 * float(i % 2), -30, -half + 2 * half * float(i) / 3.0f),
            0);
    // Both loops stop one short of the count: with 5 columns, cells 0 to 3 are visited.
    for (int column = 0; column < city.columns - 1; ++column)
        for (int row = 0; row < city.rows - 1; ++row) {
            const std::string kind = KindAt(city, column, row);
            const Vec3 centre = city.BlockCentre(column, row);
            const float inner = city.BlockInner();
            if (kind == "park")
                AmbientProps::AdvertCube(scenery, centre + Vec3(inner * 0.3f, 0, inner * 0.3f), 11);
            // The park's cube is placed before this test, so only stunt parks go on.
            if (kind != "stuntPark") continue;
            AmbientProps::TurningSign(scenery, centre + Vec3(-inner * 0.45f, 0, -inner * 0.45f));
            AmbientProps::SoundZone(scenery, "StuntParkCrowd", centre + Vec3(0, 5, 0), Vec3(inner, 14, inner),
                                    SceneryArt::CrowdSound());
        }
}
