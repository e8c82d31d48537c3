/*
 * Turns the city data into standing scenery: merged meshes for drawing, with separate simple boxes
 * for collision. Blocks are laid out in city coordinates around their centre, while the tunnel and
 * the hill are built in a frame turned along their road, with local Z running down it. Objects
 * under the decoration root are drawn but have no colliders made here, so hiding that root leaves
 * driving unchanged.
 */
#include "city/CityBlocks.h"

#include "city/CityGeometry.h"
#include "missions/EnableReverbZone.h"
#include "platform/Audio.h"
#include "platform/AudioReverbZone.h"
#include "platform/Meshes.h"

using namespace platform;
using namespace city_geometry;

namespace {
// The road between two junctions: its centre, heading and the length between the junction squares.
struct Span {
    Vec3 centre;
    // Degrees about Y: 0 for a road along Z, 90 for one along X.
    float heading;
    float length;
};
// The order of the two ends does not matter, as the sign of the direction is dropped. The length
// assumes neighbouring junctions: with the default spacing of 80 and road width of 12 it is 68.
Span SpanOf(const CityData& c, const CityRoadRef& road) {
    Vec3 a = c.Junction(road.fromColumn, road.fromRow), b = c.Junction(road.toColumn, road.toRow);
    Vec3 d = b - a;
    float heading = std::fabs(d.x) > std::fabs(d.z) ? 90.0f : 0.0f;
    return {(a + b) * 0.5f, heading, c.spacing - c.roadWidth};
}
// A solid box placed in its parent's frame.
GameObject* LocalSolid(GameObject* parent, const std::string& name, const Vec3& local, const Vec3& size) {
    GameObject* go = Solid(parent, name, Vec3(0), size);
    // The local pose is set outright after the box is made, so it follows the parent's heading
    // whatever pose it was created with.
    go->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    go->transform().SetLocalPosition(local);
    return go;
}
}  // namespace

void CityBlocks::BuildBlocks(GameObject* root, GameObject* decoration, const CityData& c) {
    // A kind that matches none of these names leaves its block empty.
    for (const CityBlock& b : c.blocks) {
        if (b.kind == "buildings") BuildBuildings(root, decoration, c, b);
        if (b.kind == "park") BuildPark(root, decoration, c, b);
        if (b.kind == "stuntPark") BuildStuntPark(root, c, b);
    }
}

void CityBlocks::BuildBuildings(GameObject* root, GameObject* decoration, const CityData& c,
                                const CityBlock& b) {
    std::string name = "Block_" + std::to_string(b.column) + "_" + std::to_string(b.row);
    GameObject* go = GameObject::Create(name, root);
    auto walls = std::make_shared<Mesh>(), roofs = std::make_shared<Mesh>();
    Vec3 centre = c.BlockCentre(b.column, b.row);
    float quarter = 0.25f * c.BlockInner();
    // Quadrants clockwise from the south-west: each building fills its quarter less a yard.
    const Vec2 quads[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (size_t i = 0; i < b.heights.size(); ++i) {
        float h = b.heights[i];
        // With the default sizes the built square is 60 m and a quarter is 15, so even buildings
        // are 27 m wide and odd ones 25.
        float side = 2 * quarter - 3.0f - float(i % 2) * 2.0f;
        Vec3 at = centre + Vec3(quads[i].x * quarter, 0.5f * h, quads[i].y * quarter);
        Vec3 size(side, h, side);
        meshes::Append(*walls, *TiledBox(size, 4.0f), Pose(at));
        Solid(go, "Building_" + std::to_string(i), at, size);
        // Roof plant: small boxes that only weak machines go without.
        meshes::Append(*roofs, *meshes::Box(Vec3(side * 0.3f, 1.6f, side * 0.25f)),
                       Pose(at + Vec3(side * 0.15f, 0.5f * h + 0.8f, -side * 0.2f)));
    }
    // Without heights there is nothing to draw; the empty block object stays in the scene.
    if (walls->indices.empty()) return;
    Drawn(go, "Walls", walls, Paint(b.colour));
    Drawn(decoration, name + "_Roofs", roofs, Paint("roof"));
}

void CityBlocks::BuildPark(GameObject* root, GameObject* decoration, const CityData& c, const CityBlock& b) {
    Vec3 centre = c.BlockCentre(b.column, b.row);
    float inner = c.BlockInner();
    GameObject* lawn = Drawn(root, "Park_Lawn", meshes::Plane(inner, inner, 1, Vec2(inner / 8, inner / 8)),
                             Paint("grass"), false);
    // Lifted 5 cm so that it does not share a plane with ground at height zero, which would
    // flicker.
    lawn->transform().SetPosition(centre + Vec3(0, 0.05f, 0));
    auto crowns = std::make_shared<Mesh>(), trunks = std::make_shared<Mesh>();
    MeshPtr crown = meshes::Sphere(2.2f, 8, 6), trunk = meshes::Box(Vec3(0.4f, 3.0f, 0.4f));
    // Scatters trees without random numbers, so the park is the same on each run. 5 and 7 share no
    // factor with 12, so no two trees share an x or a z. In a 60 m square, tree 1 takes slots 5
    // and 7 and stands at about (-2.2, 6.5) from the centre.
    for (int i = 0; i < 12; ++i) {
        float x = -0.4f * inner + 0.8f * inner * float((i * 5) % 12) / 11.0f;
        float z = -0.4f * inner + 0.8f * inner * float((i * 7) % 12) / 11.0f;
        meshes::Append(*trunks, *trunk, Pose(centre + Vec3(x, 1.5f, z)));
        // The crown's underside is at 2.0 and the trunk's top at 3.0, so the two overlap with no
        // gap.
        meshes::Append(*crowns, *crown, Pose(centre + Vec3(x, 4.2f, z)));
    }
    Drawn(decoration, "Park_Trees", crowns, Paint("tree"));
    Drawn(decoration, "Park_Trunks", trunks, Paint("trunk"));
}

void CityBlocks::BuildStuntPark(GameObject* root, const CityData& c, const CityBlock& b) {
    GameObject* park = GameObject::Create("StuntPark", root);
    Vec3 centre = c.BlockCentre(b.column, b.row);
    float inner = c.BlockInner();
    GameObject* pad = Drawn(park, "Pad", meshes::Plane(inner, inner, 1, Vec2(inner / 4, inner / 4)),
                            Paint("concrete"), false);
    pad->transform().SetPosition(centre + Vec3(0, 0.05f, 0));
    // The ramp list belongs to the city, not to the block, so each stunt park block gets the full
    // set around its own centre.
    for (size_t i = 0; i < c.ramps.size(); ++i) {
        const CityRamp& r = c.ramps[i];
        Ramp(park, "StuntRamp_" + std::to_string(i), centre + r.at.ground(), r.at.heading, r.size, "ramp");
    }
}

void CityBlocks::BuildTunnel(GameObject* root, const CityData& c) {
    Span s = SpanOf(c, c.tunnel);
    GameObject* go = GameObject::Create("Tunnel", root);
    go->transform().SetPositionAndRotation(s.centre, math::Euler(0, s.heading, 0));
    // Distance from the road's middle to a wall's centre. By default it is 6 + 4 + 0.5 = 10.5,
    // which puts the inner face of the 1 m wall at 10, the outer edge of the sidewalk.
    float half = 0.5f * c.roadWidth + c.sidewalkWidth + 0.5f, h = c.tunnelHeight;
    auto shell = std::make_shared<Mesh>();
    for (float side : {-half, half}) {
        meshes::Append(*shell, *TiledBox(Vec3(1, h, s.length), 4), Pose(Vec3(side, 0.5f * h, 0)));
        LocalSolid(go, side < 0 ? "WallL" : "WallR", Vec3(side, 0.5f * h, 0), Vec3(1, h, s.length));
    }
    // The extra metre takes the roof out to the walls' outer faces, and its underside rests on
    // their tops.
    meshes::Append(*shell, *TiledBox(Vec3(2 * half + 1, 1, s.length), 4), Pose(Vec3(0, h + 0.5f, 0)));
    LocalSolid(go, "Roof", Vec3(0, h + 0.5f, 0), Vec3(2 * half + 1, 1, s.length));
    Drawn(go, "Shell", shell, Paint("tunnel"));
    // Inside, the engine echoes: the reverb zone is on only while the car is in the tunnel.
    GameObject* reverb = GameObject::Create("ReverbZone", go);
    auto* hum = reverb->AddComponent<AudioSource>();
    hum->clip = AudioLibrary::Get("engine");
    hum->loop = true;
    hum->volume = 0.25f;
    hum->outputGroup = AudioMixer::kSfx;
    reverb->AddComponent<AudioReverbZone>();
    GameObject* zone = Volume(go, "TunnelReverbTrigger", Vec3(0), Vec3(2 * half, h, s.length));
    zone->transform().SetLocalPosition(Vec3(0, 0.5f * h, 0));
    zone->AddComponent<EnableReverbZone>()->ReverbZone = reverb;
}

void CityBlocks::BuildHill(GameObject* root, const CityData& c) {
    Span s = SpanOf(c, c.hill);
    GameObject* go = GameObject::Create("HillRoad", root);
    go->transform().SetPositionAndRotation(s.centre, math::Euler(0, s.heading, 0));
    // The cap of 0.4 leaves at least a fifth of the span as flat top. By default the ramps are 24
    // m each and the top is 68 - 48 = 20.
    float ramp = std::min(c.hillRampLength, 0.4f * s.length), top = s.length - 2 * ramp, h = c.hillHeight;
    float w = c.roadWidth;
    Vec3 size(w, h, ramp);
    for (float dir : {1.0f, -1.0f}) {
        GameObject* r = Ramp(go, dir > 0 ? "RampUp" : "RampDown", Vec3(0), 0, size, "asphalt");
        // By default the ramps are centred 22 m either side of the middle. The second is turned by
        // 180 degrees so that both climb towards the top.
        r->transform().SetLocalPosition(Vec3(0, 0, -dir * (0.5f * top + 0.5f * ramp)));
        r->transform().SetLocalRotation(math::Euler(0, dir > 0 ? 0.0f : 180.0f, 0));
        // The slope camera takes over on the climb and hands back past the crest.
        GameObject* enter =
            Volume(go, dir > 0 ? "SlopeEnterA" : "SlopeEnterB", Vec3(0), Vec3(w, 4, 3), "SlopeEnter");
        // Covers the first 3 m of the ramp from its foot: by default the centre is 32.5 m out and
        // the ramp ends at 34.
        enter->transform().SetLocalPosition(Vec3(0, 2, -dir * (0.5f * top + ramp - 1.5f)));
    }
    GameObject* deck = Drawn(go, "Top", TiledBox(Vec3(w, h, top), 6), Paint("asphalt"));
    deck->transform().SetLocalPosition(Vec3(0, 0.5f * h, 0));
    deck->AddComponent<BoxCollider>()->size = Vec3(w, h, top);
    // Spans both ramps and the top, and reaches from 1 m below the ground to 5 m above the deck,
    // so a car stays inside it for the whole hill.
    GameObject* exit = Volume(go, "SlopeExit", Vec3(0), Vec3(w, h + 6, s.length), "SlopeExit");
    exit->transform().SetLocalPosition(Vec3(0, 0.5f * h + 2, 0));
    // Rails along the raised road keep cars off its side walls.
    auto rails = std::make_shared<Mesh>();
    // The extra 0.15 is half the rail's thickness, so the inner face lines up with the road's edge
    // and takes no width from it. Rails run along the top and not the ramps.
    for (float side : {-0.5f * w - 0.15f, 0.5f * w + 0.15f}) {
        meshes::Append(*rails, *meshes::Box(Vec3(0.3f, 0.8f, top)), Pose(Vec3(side, h + 0.4f, 0)));
        LocalSolid(go, "Rail", Vec3(side, h + 0.4f, 0), Vec3(0.3f, 0.8f, top));
    }
    GameObject* railsDrawn = Drawn(go, "Rails", rails, Paint("rail"));
    // The rail vertices are already in the hill's frame, so the object must sit on its parent with
    // no turn or offset to match the rail colliders.
    railsDrawn->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    railsDrawn->transform().SetLocalPosition(Vec3(0));
}
