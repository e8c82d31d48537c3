/*
 * Places props round a course and turns its water and lava zones into flowing surfaces. Dress
 * first boils the course down to footprints, the ground-plane boxes of its blocks and ramps, and a
 * ground height; billboards are tested against those boxes and the far props stand outside their
 * joint bounds. DressSurfaces and GroundCastsNoShadow change objects that already exist, looking
 * them up under root by name, so the course's blocks and fail zones must be built before either
 * runs. New props go under a Scenery child of root.
 */
#include "scenery/CourseScenery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "missions/CourseData.h"
#include "platform/Meshes.h"
#include "scenery/AmbientProps.h"
#include "scenery/BillboardBuilder.h"
#include "scenery/RotatingBillboardScript.h"
#include "scenery/SceneryArt.h"
#include "scenery/Scroll_Texture.h"

using namespace platform;

namespace {

constexpr float kTile = 6.0f;  // metres of water or lava a picture covers

struct Footprint {
    Vec3 centre;
    float halfX, halfZ;
};

bool IsGround(const CourseBlock& b) {
    return b.material == "grass";
}

// Boxes of the course seen from above, grown to cover any turn.
std::vector<Footprint> Footprints(const CourseData& c) {
    std::vector<Footprint> out;
    for (const CourseBlock& b : c.blocks)
        if (!IsGround(b)) {
            // A turned block takes half its longer side both ways: 10 by 40 gives 20 and 20, where
            // the same block unturned keeps 5 and 20.
            const float r = b.rotation.y != 0 ? 0.5f * std::max(b.size.x, b.size.z) : 0;
            out.push_back({b.position, r > 0 ? r : 0.5f * b.size.x, r > 0 ? r : 0.5f * b.size.z});
        }
    for (const CourseRamp& r : c.ramps)
        out.push_back({r.position, 0.5f * std::max(r.size.x, r.size.z), 0.5f * std::max(r.size.x, r.size.z)});
    return out;
}

// A point is blocked only when it overlaps a box on both x and z. Height is ignored, so a spot
// under a raised road counts as taken.
bool Clear(const std::vector<Footprint>& feet, const Vec3& p, float margin) {
    for (const Footprint& f : feet)
        if (std::fabs(p.x - f.centre.x) < f.halfX + margin && std::fabs(p.z - f.centre.z) < f.halfZ + margin)
            return false;
    return true;
}

// The top face of the first grass block listed; a course with none falls back to -25.
float GroundLevel(const CourseData& c) {
    for (const CourseBlock& b : c.blocks)
        if (IsGround(b)) return b.position.y + 0.5f * b.size.y;
    return -25.0f;
}

void Billboards(GameObject* root, const CourseData& c, const std::vector<Footprint>& feet, float ground) {
    std::vector<const CourseBlock*> roads;
    for (const CourseBlock& b : c.blocks)
        if (b.material == "road" && b.size.z >= 20) roads.push_back(&b);
    if (roads.empty()) return;
    const float picks[] = {0.15f, 0.5f, 0.85f};
    const ::OperationDirection orders[] = {::OperationDirection::LeftToRight, ::OperationDirection::InsideOut,
                                           ::OperationDirection::OutsideIn};
    for (int k = 0; k < 3; ++k) {
        // Truncation picks roads 1, 5 and 8 out of ten, spreading the billboards over the list.
        const CourseBlock& b = *roads[std::min(roads.size() - 1, size_t(picks[k] * float(roads.size())))];
        const Quat turn = math::Euler(0, b.rotation.y, 0);
        const Vec3 along = turn * Vec3(0, 0, 1), across = turn * Vec3(1, 0, 0);
        // Even k tries the +across side first and odd k the other; the first clear side gets the
        // billboard, and if both are blocked none is built for this k.
        for (float side : {k % 2 ? -1.0f : 1.0f, k % 2 ? 1.0f : -1.0f}) {
            const Vec3 at = b.position + across * (side * (0.5f * b.size.x + 10.0f));
            if (!Clear(feet, at, 4.0f)) continue;
            // The picture turns towards the oncoming car and a little towards the road.
            const Vec3 facing = glm::normalize(-along - across * (side * 0.6f));
            BillboardBuilder::Options o;
            o.order = orders[k];
            o.adverts = {k * 3 % 8, (k * 3 + 1) % 8, 8 + k % 4};
            // The legs reach 1 above the road's top and are never shorter than 3: a road top at 5
            // over ground at -25 gives 31.
            o.legHeight = std::max(3.0f, b.position.y + 0.5f * b.size.y + 1.0f - ground);
            o.waitBeforeTurn = 4.0f + float(k);
            // The picture is on the -z side, hence the negated facing. On an unturned road the +x
            // side gives atan2(0.6, 1), about 31 degrees, and the -x side about -31.
            BillboardBuilder::Build(root, "Billboard_" + std::to_string(k), Vec3(at.x, ground, at.z),
                                    std::atan2(-facing.x, -facing.z) * math::kRad2Deg, o);
            break;
        }
    }
}

void FarProps(GameObject* root, const std::vector<Footprint>& feet, float ground) {
    // Starts inside out, so the first footprint sets both corners.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Footprint& f : feet) {
        lo = glm::min(lo, f.centre - Vec3(f.halfX, 0, f.halfZ));
        hi = glm::max(hi, f.centre + Vec3(f.halfX, 0, f.halfZ));
    }
    const float length = hi.z - lo.z;
    for (int i = 0; i < 4; ++i) {
        const float z = lo.z + length * (0.1f + 0.27f * float(i));
        AmbientProps::WindTurbine(root, Vec3(hi.x + 70 + 12 * float(i % 2), ground, z), 180);
    }
    AmbientProps::Crane(root, Vec3(lo.x - 55, ground, lo.z + length * 0.3f), 0, 6);
    AmbientProps::Crane(root, Vec3(lo.x - 75, ground, lo.z + length * 0.7f), 90, -4);
    AmbientProps::Blimp(root, Vec3(lo.x - 90, ground + 95, lo.z), Vec3(0.6f, 0, 2.2f));
}

void StartProps(GameObject* root, const CourseData& c) {
    for (const CourseBlock& b : c.blocks) {
        // Only the first road block in the list gets the props, so the order of c.blocks matters.
        if (b.material != "road") continue;
        const Quat turn = math::Euler(0, b.rotation.y, 0);
        const Vec3 top = b.position + Vec3(0, 0.5f * b.size.y, 0);
        // On the kerbs of the first stretch of road, clear of the car's line.
        AmbientProps::TurningSign(root, top + turn * Vec3(0.5f * b.size.x - 0.4f, 0, 0));
        AmbientProps::AdvertCube(root, top + turn * Vec3(-0.5f * b.size.x + 0.4f, 0, 0), 9);
        return;
    }
}

// The field under the course reaches far past anything built on it, so its shadow could fall only
// beneath itself: drawn into the sun's shadow map its underside filled nearly every texel, the largest
// part of that pass, for no shadow anyone sees.
void GroundCastsNoShadow(GameObject* root, const CourseData& c) {
    for (size_t i = 0; i < c.blocks.size(); ++i) {
        if (!IsGround(c.blocks[i])) continue;
        Transform* t = root->transform().Find("Block_" + std::to_string(i));
        if (auto* r = t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr) r->castShadows = false;
    }
}

}  // namespace

void CourseScenery::DressSurfaces(GameObject* root, const CourseData& c) {
    static MaterialPtr water, lava;
    // The two materials are made together on the first call and kept for later ones, so testing
    // water covers lava too.
    if (!water) {
        water = std::make_shared<Material>("FlowingWater");
        water->SetColor(Color(1, 1, 1, 0.88f));
        water->SetMainTexture(SceneryArt::Water());
        lava = std::make_shared<Material>("FlowingLava");
        lava->SetColor(Color::White());
        lava->SetMainTexture(SceneryArt::Lava());
        lava->SetColor("_EmissionColor", Color(0.45f, 0.12f, 0.02f, 1));
    }
    for (size_t i = 0; i < c.failZones.size(); ++i) {
        const CourseFailZone& z = c.failZones[i];
        if (z.kind != "water" && z.kind != "lava") continue;
        // The index counts every fail zone, whatever its kind: lava listed third is
        // FailZone_2_lava. A zone with no such object or renderer is skipped.
        Transform* t = root->transform().Find("FailZone_" + std::to_string(i) + "_" + z.kind);
        auto* r = t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
        if (!r) continue;
        MeshPtr box = meshes::Box(z.size);
        // Only upward faces are remapped, at one picture per kTile metres: a 60 by 30 pool shows
        // 10 by 5 of them.
        for (size_t v = 0; v < box->vertices.size(); ++v)
            if (box->normals[v].y > 0.9f) box->uvs[v] = Vec2(box->vertices[v].x, box->vertices[v].z) / kTile;
        ++box->version;
        r->mesh = box;
        r->SetMaterial(z.kind == "water" ? water : lava);
        r->castShadows = false;
        auto* scroll = t->gameObject()->AddComponent<Scroll_Texture>();
        scroll->material = r->material();
        scroll->Scroll_X = z.kind == "water" ? 0.04f : 0.02f;
        scroll->Scroll_Y = z.kind == "water" ? 0.12f : 0.05f;
    }
}

void CourseScenery::Dress(GameObject* root, const CourseData& c) {
    GameObject* scenery = GameObject::Create("Scenery", root);
    const std::vector<Footprint> feet = Footprints(c);
    const float ground = GroundLevel(c);
    GroundCastsNoShadow(root, c);
    DressSurfaces(root, c);
    // With no footprints the bounds in FarProps would stay inside out and throw its props absurdly
    // far away.
    if (!feet.empty()) {
        Billboards(scenery, c, feet, ground);
        FarProps(scenery, feet, ground);
    }
    StartProps(scenery, c);
    AmbientProps::DriftingSky(scenery, 1.2f);
    AmbientProps::SoundZone(scenery, "FinishCrowd", c.finish.position + Vec3(0, 4, 0), Vec3(40, 14, 50),
                            SceneryArt::CrowdSound());
}
