/*
 * Turns the junction grid of CityData into scene objects. The builders walk its rows and columns,
 * append small strips and boxes to shared meshes, and hand each finished mesh to Drawn once. The
 * flat layers are kept apart by height: roads at 0.02, sidewalks at 0.03, paint at 0.04 and lamp
 * pools at 0.06. BuildSignals reads the graph that BuildLanes returns, so the lanes come first;
 * the other builders need no result from one another.
 */
#include "city/CityStreets.h"

#include <algorithm>
#include <cmath>

#include "city/CityDayNight.h"
#include "city/CityGeometry.h"
#include "city/TrafficSignals.h"
#include "city/traffic/LaneGraph.h"
#include "platform/Meshes.h"
#include "platform/physics/Collider.h"

using namespace platform;
using namespace city_geometry;

namespace {
// White with an alpha that falls from the middle to nothing at the rim: a pool of lamp light.
MaterialPtr LightPool() {
    auto t = std::make_shared<Texture>("city_lamp_pool", 32, 32);
    t->repeat = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // 15.5 is the middle of the indexes 0 to 31, so r is near 0 at the centre, about 1 at
            // the middle of a side and 1.41 in a corner, where the clamp holds the alpha at 0. The
            // factor 1.3 keeps the alpha at 1 out to about r = 0.48.
            float r = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 15.5f;
            // Flat in the middle: seen at a low angle the picture is read from its smallest copies, which
            // average the alpha over the whole square.
            float a = std::clamp(1.3f * (1.0f - r * r), 0.0f, 1.0f);
            t->SetPixel(x, y, Color(1.0f, 0.85f, 0.55f, a));
        }
    auto m = std::make_shared<Material>("city_lamp_pools");
    m->SetMainTexture(t);
    m->SetColor(Color(1, 1, 1, 0));
    m->SetColor("_EmissionColor", Color(0.25f, 0.2f, 0.12f, 1));
    return m;
}
// A flat strip on the ground: `length` along the heading, `width` across, texture along its length.
void Strip(Mesh& into, const Vec3& centre, float heading, float width, float length, float y, float tile) {
    // Dividing by tile gives the texture repeats: a strip 10 wide and 40 long with a tile of 10
    // shows the picture once across and four times along.
    MeshPtr p = meshes::Plane(width, length, 1, Vec2(width / tile, length / tile));
    into.vertices.reserve(into.vertices.size() + p->vertices.size());
    meshes::Append(into, *p, Pose(centre + Vec3(0, y, 0), heading));
}
// Distance on each axis from a junction's centre to the middle of the sidewalk: a road of 10 and a
// sidewalk of 3 give 5 + 1.5 = 6.5. The painted crossings and the sidewalk graph share it, so
// pedestrians walk on the stripes.
float Corner(const CityData& c) {
    return 0.5f * c.roadWidth + 0.5f * c.sidewalkWidth;
}
}  // namespace

// A road has no direction here: its two junctions match in either order.
bool CityStreets::IsRoad(const CityRoadRef& road, int c0, int r0, int c1, int r1) {
    return (road.fromColumn == c0 && road.fromRow == r0 && road.toColumn == c1 && road.toRow == r1) ||
           (road.fromColumn == c1 && road.fromRow == r1 && road.toColumn == c0 && road.toRow == r0);
}

void CityStreets::BuildGround(GameObject* root, const CityData& c) {
    // BuildBoundary repeats this sum for its wall, so a change to the ground's size belongs in
    // both.
    float side = 2 * (c.HalfExtent() + 0.5f * c.roadWidth + c.sidewalkWidth + c.groundMargin);
    GameObject* ground =
        Drawn(root, "Ground", meshes::Plane(side, side, 1, Vec2(side / 8, side / 8)), Paint("grass"), false);
    ground->AddComponent<BoxCollider>()->size = Vec3(side, 2, side);
    // The box is 2 thick and centred 1 below, which puts its top face at y = 0.
    ground->GetComponent<BoxCollider>()->center = Vec3(0, -1, 0);
    // Sidewalks: every block's square up to the kerbs, plus the ring around the outer roads.
    auto walks = std::make_shared<Mesh>();
    // A block lies between facing kerbs: a spacing of 60 with roads 10 wide leaves 50. Each axis
    // has one block fewer than junctions, hence the r + 1 and col + 1 tests.
    float block = c.spacing - c.roadWidth;
    for (int r = 0; r + 1 < c.rows; ++r)
        for (int col = 0; col + 1 < c.columns; ++col)
            Strip(*walks, c.BlockCentre(col, r), 0, block, block, 0.03f, 4);
    float outer = 2 * c.HalfExtent() + c.roadWidth + 2 * c.sidewalkWidth;
    // Each strip is centred half its own width inside the outer edge, so its far side falls on
    // that edge.
    float ring = 0.5f * outer - 0.5f * c.sidewalkWidth;
    Strip(*walks, Vec3(0, 0, ring), 90, c.sidewalkWidth, outer, 0.03f, 4);
    Strip(*walks, Vec3(0, 0, -ring), 90, c.sidewalkWidth, outer, 0.03f, 4);
    Strip(*walks, Vec3(ring, 0, 0), 0, c.sidewalkWidth, outer, 0.03f, 4);
    Strip(*walks, Vec3(-ring, 0, 0), 0, c.sidewalkWidth, outer, 0.03f, 4);
    walks->RecalculateBounds();
    Drawn(root, "Sidewalks", walks, Paint("sidewalk"), false);
}

void CityStreets::BuildBoundary(GameObject* root, const CityData& c) {
    // The last 0.5 pulls the wall's centre line inward: at 0.6 thick, its outer face ends 0.2
    // inside the ground's edge.
    const float edge = c.HalfExtent() + 0.5f * c.roadWidth + c.sidewalkWidth + c.groundMargin - 0.5f;
    // Adding the thickness to the length lets the four walls fill the corners where they meet.
    const float height = 1.2f, thick = 0.6f, length = 2 * edge + thick;
    GameObject* go = GameObject::Create("Boundary", root);
    auto wall = std::make_shared<Mesh>();
    for (int side = 0; side < 4; ++side) {
        const float s = side < 2 ? edge : -edge;
        const bool alongX = side % 2 == 0;
        const Vec3 centre = alongX ? Vec3(0, 0.5f * height, s) : Vec3(s, 0.5f * height, 0);
        const Vec3 size = alongX ? Vec3(length, height, thick) : Vec3(thick, height, length);
        meshes::Append(*wall, *TiledBox(size, 2.0f), Pose(centre));
        Solid(go, "Barrier_" + std::to_string(side), centre, size);
    }
    Drawn(go, "Barrier", wall, Paint("concrete"));
}

void CityStreets::BuildRoads(GameObject* root, const CityData& c) {
    auto roads = std::make_shared<Mesh>(), junctions = std::make_shared<Mesh>(),
         paint = std::make_shared<Mesh>();
    // Roads stop at the sides of the junction squares, so the two meshes meet without overlapping
    // at their shared height.
    float length = c.spacing - c.roadWidth;
    float d = Corner(c);
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.columns; ++col) {
            Vec3 j = c.Junction(col, r);
            Strip(*junctions, j, 0, c.roadWidth, c.roadWidth, 0.02f, 6);
            // Each junction lays just its east and north roads, so none is laid twice. The hill
            // road is left out of this flat mesh, but its ends still get crossings below.
            if (col + 1 < c.columns && !IsRoad(c.hill, col, r, col + 1, r))
                Strip(*roads, j + Vec3(0.5f * c.spacing, 0, 0), 90, c.roadWidth, length, 0.02f, c.roadWidth);
            if (r + 1 < c.rows && !IsRoad(c.hill, col, r, col, r + 1))
                Strip(*roads, j + Vec3(0, 0, 0.5f * c.spacing), 0, c.roadWidth, length, 0.02f, c.roadWidth);
            // Zebra crossings on every arm of the junction, where the sidewalk paths cross.
            const Vec3 arms[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
            const bool open[] = {r + 1 < c.rows, r > 0, col + 1 < c.columns, col > 0};
            for (int a = 0; a < 4; ++a) {
                if (!open[a]) continue;
                bool alongX = arms[a].z != 0;
                // Stripes 0.8 wide every 1.6 leave equal gaps. On a road 10 wide, s runs from -4.2
                // to 3.8, six stripes; the limit of 4.5 stops the next one, at 5.4, from landing
                // beyond the kerb.
                for (float s = -0.5f * c.roadWidth + 0.8f; s < 0.5f * c.roadWidth - 0.5f; s += 1.6f) {
                    Vec3 at = j + arms[a] * d + (alongX ? Vec3(s, 0, 0) : Vec3(0, 0, s));
                    Strip(*paint, at, alongX ? 0.0f : 90.0f, 0.8f, 2.6f, 0.04f, 1);
                }
            }
        }
    for (auto& m : {roads, junctions, paint}) m->RecalculateBounds();
    Drawn(root, "Roads", roads, Paint("road"), false);
    Drawn(root, "Junctions", junctions, Paint("asphalt"), false);
    Drawn(root, "Crossings", paint, Paint("paint"), false);
}

LaneGraph* CityStreets::BuildLanes(GameObject* root, const CityData& c) {
    auto* lanes = GameObject::Create("TrafficLanes", root)->AddComponent<LaneGraph>();
    lanes->BuildGrid(Vec3(0), c.columns, c.rows, c.spacing);
    lanes->laneOffset = c.laneOffset;
    return lanes;
}

LaneGraph* CityStreets::BuildSidewalks(GameObject* root, const CityData& c) {
    auto* walks = GameObject::Create("SidewalkPaths", root)->AddComponent<LaneGraph>();
    walks->laneOffset = 0.7f;
    float d = Corner(c);
    // Four corners round every junction, numbered SW, SE, NE, NW.
    const Vec3 corners[] = {{-d, 0, -d}, {d, 0, -d}, {d, 0, d}, {-d, 0, d}};
    // Relies on the loop below adding nodes by row, column and corner, with indexes counting up
    // from 0. With 5 columns, the NW corner at column 2, row 1 is (1 * 5 + 2) * 4 + 3 = 31.
    auto node = [&](int col, int r, int k) { return (r * c.columns + col) * 4 + k; };
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.columns; ++col)
            for (const Vec3& k : corners) walks->AddNode(c.Junction(col, r) + k);
    // Linking waits for a second pass because the paths reach nodes of the next column and row.
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.columns; ++col) {
            // Round the junction: crossings where a road arm runs between two corners, plain corners
            // where none does.
            for (int k = 0; k < 4; ++k) walks->AddTwoWay(node(col, r, k), node(col, r, (k + 1) % 4));
            if (col + 1 < c.columns) {  // along both sides of the road to the east
                // SE joins the neighbour's SW and NE joins its NW, so each path keeps to its own
                // side of the road.
                walks->AddTwoWay(node(col, r, 1), node(col + 1, r, 0));
                walks->AddTwoWay(node(col, r, 2), node(col + 1, r, 3));
            }
            if (r + 1 < c.rows) {  // and to the north
                walks->AddTwoWay(node(col, r, 3), node(col, r + 1, 0));
                walks->AddTwoWay(node(col, r, 2), node(col, r + 1, 1));
            }
        }
    return walks;
}

TrafficSignals* CityStreets::BuildSignals(GameObject* root, const CityData& c, LaneGraph* lanes) {
    GameObject* go = GameObject::Create("TrafficSignals", root);
    auto* signals = go->AddComponent<TrafficSignals>();
    signals->lanes = lanes;
    signals->cycleSeconds = c.signalCycleSeconds;
    // The lamps of one direction share a single material across the city, so a change to it shows
    // at each junction at once.
    signals->eastWestLamp = std::make_shared<platform::Material>("signal_ew");
    signals->northSouthLamp = std::make_shared<platform::Material>("signal_ns");
    auto posts = std::make_shared<Mesh>(), ew = std::make_shared<Mesh>(), ns = std::make_shared<Mesh>();
    MeshPtr pole = meshes::Box(Vec3(0.25f, 4.2f, 0.25f)), lamp = meshes::Box(Vec3(0.5f, 0.9f, 0.5f));
    float d = 0.5f * c.roadWidth + 0.6f;
    for (int n = 0; n < lanes->nodeCount(); ++n) {
        if (!signals->Signalled(n)) continue;
        // Two posts stand on opposite corners, 0.6 beyond the kerb. The lamps are 0.9 tall and
        // centred at 3.4 and 4.4, which leaves a gap of 0.1 between them.
        for (Vec3 k : {Vec3(d, 0, d), Vec3(-d, 0, -d)}) {
            Vec3 p = lanes->NodePosition(n) + k;
            meshes::Append(*posts, *pole, Pose(p + Vec3(0, 2.1f, 0)));
            meshes::Append(*ns, *lamp, Pose(p + Vec3(0, 4.4f, 0)));
            meshes::Append(*ew, *lamp, Pose(p + Vec3(0, 3.4f, 0)));
        }
    }
    Drawn(go, "SignalPosts", posts, Paint("lampPost"));
    Drawn(go, "EastWestLamps", ew, signals->eastWestLamp, false);
    Drawn(go, "NorthSouthLamps", ns, signals->northSouthLamp, false);
    return signals;
}

CityDayNight* CityStreets::BuildLamps(GameObject* decoration, const CityData& c, Light* sun) {
    std::vector<Vec3> heads;
    auto pools = std::make_shared<Mesh>();
    MeshPtr pool = meshes::Plane(9, 9);
    auto posts = std::make_shared<Mesh>(), glow = std::make_shared<Mesh>();
    MeshPtr pole = meshes::Box(Vec3(0.18f, 5.5f, 0.18f)), head = meshes::Box(Vec3(0.5f, 0.25f, 1.2f));
    float kerb = 0.5f * c.roadWidth + 0.5f;
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.columns; ++col) {
            Vec3 j = c.Junction(col, r);
            // The offsets keep lamps clear of the junctions at both ends. With a spacing of 60,
            // roads of 10 and a lampSpacing of 20, s takes 11 and 31 and stops at 51. lampSpacing
            // must be above zero, or s would not advance to the limit.
            for (float s = 0.5f * c.roadWidth + 6; s < c.spacing - 0.5f * c.roadWidth - 4;
                 s += c.lampSpacing) {
                if (col + 1 < c.columns) {
                    meshes::Append(*posts, *pole, Pose(j + Vec3(s, 2.75f, kerb)));
                    meshes::Append(*glow, *head, Pose(j + Vec3(s, 5.5f, kerb - 0.5f), 90));
                    heads.push_back(j + Vec3(s, 5.5f, kerb - 0.5f));
                    meshes::Append(*pools, *pool, Pose(j + Vec3(s, 0.06f, kerb - 2.5f)));
                }
                if (r + 1 < c.rows) {
                    meshes::Append(*posts, *pole, Pose(j + Vec3(kerb, 2.75f, s)));
                    meshes::Append(*glow, *head, Pose(j + Vec3(kerb - 0.5f, 5.5f, s)));
                    heads.push_back(j + Vec3(kerb - 0.5f, 5.5f, s));
                    meshes::Append(*pools, *pool, Pose(j + Vec3(kerb - 2.5f, 0.06f, s)));
                }
            }
        }
    Drawn(decoration, "LampPosts", posts, Paint("lampPost"));
    Drawn(decoration, "LampHeads", glow, Paint("lampHead"), false);
    // The clock hangs beside the decoration, or at the top level when that has no parent, so it is
    // not switched off along with the decoration.
    auto* clock = GameObject::Create("DayNight", decoration->transform().parent()
                                                     ? decoration->transform().parent()->gameObject()
                                                     : nullptr)
                      ->AddComponent<CityDayNight>();
    clock->cycleSeconds = c.dayCycleSeconds;
    clock->hour = c.startHour;
    clock->sun = sun;
    clock->lampGlow = Paint("lampHead");
    clock->lampHeads = std::move(heads);
    GameObject* poolsGo = Drawn(decoration, "LampPools", pools, LightPool(), false);
    clock->lampPools = poolsGo->GetComponent<MeshRenderer>();
    // The lit lamps go with the decoration, so weak machines skip them; three leave the renderer room
    // for the car's own headlight.
    for (int i = 0; i < 3; ++i) {
        auto* light = GameObject::Create("LampLight_" + std::to_string(i), decoration)->AddComponent<Light>();
        light->type = Light::Type::Point;
        light->shadows = false;
        light->SetEnabled(false);
        clock->lampLights.emplace_back(light);
    }
    return clock;
}
