/*
 * Assembles a billboard of three-sided slats in a frame. Build creates the root, the frame and the
 * script, then a row of slats whose meshes each carry one vertical strip of every advert, so that
 * aligned slats show a whole picture. Slat and frame meshes are cached and shared between
 * billboards, while face materials are made for each billboard. The optional cycler sits on the
 * root beside the script, where it looks for it.
 */
#include "scenery/BillboardBuilder.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "platform/Meshes.h"
#include "platform/UI.h"
#include "scenery/AnimationCycler.h"
#include "scenery/MeshKit.h"
#include "scenery/RotatingBillboardScript.h"
#include "scenery/SceneryArt.h"

using namespace platform;

// The mesh depends on i as well as on the size, because each slat shows a different strip. w is
// the width of one face, and the prism is centred on its turning axis.
MeshPtr BillboardBuilder::SlatMesh(int n, int i, float w, float h) {
    static std::map<std::tuple<int, int, float, float>, MeshPtr> cache;
    // A reference into the map, so filling m below also stores the mesh for the next call with the
    // same key.
    MeshPtr& m = cache[{n, i, w, h}];
    if (m) return m;
    m = std::make_shared<Mesh>();
    m->name = "BillboardSlat";
    // For an equilateral triangle of side w: a face 1 m wide puts the corners about 0.577 m from
    // the axis.
    const float r = w / std::sqrt(3.0f);  // the prism's corners lie on this circle
    const Vec3 up(0, 1, 0);
    for (int k = 0; k < 3; ++k) {
        // Face 0 looks out of the billboard's front (-z); one turn of +120 degrees brings face 1 round.
        const float yaw = (180.0f - 120.0f * float(k)) * math::kDeg2Rad;
        const Vec3 normal(std::sin(yaw), 0, std::cos(yaw));
        // The corners of a face lie 60 degrees to either side of its normal.
        const Vec3 a(r * std::sin(yaw - math::kPi / 3), 0, r * std::cos(yaw - math::kPi / 3));
        const Vec3 b(r * std::sin(yaw + math::kPi / 3), 0, r * std::cos(yaw + math::kPi / 3));
        // Left and right as a viewer in front of the face sees them.
        const Vec3 right = glm::cross(up, -normal);
        // Sorting by the viewer's right keeps the picture from being mirrored. For face 0 right is
        // +x and a lies at +w/2, so b becomes the left edge.
        const bool aLeft = glm::dot(a, right) < glm::dot(b, right);
        const Vec3 left = aLeft ? a : b, rightEdge = aLeft ? b : a;
        const Vec3 lo(0, -h * 0.5f, 0), hi(0, h * 0.5f, 0);
        const uint32_t first = uint32_t(m->indices.size());
        // Each face takes the same strip of its own advert: slat 3 of 10 covers u from 0.3 to 0.4.
        mesh_kit::Quad(*m, left + lo, rightEdge + lo, rightEdge + hi, left + hi, normal,
                       Vec2(float(i) / n, 0), Vec2(float(i + 1) / n, 1));
        // One submesh a face, in face order, so the three materials in Build match faces 0, 1 and
        // 2.
        m->subMeshes.push_back({first, uint32_t(m->indices.size()) - first});
    }
    return mesh_kit::Done(m);
}

namespace {

MeshPtr FrameMesh(float width, float height, float legHeight, float depth) {
    auto m = std::make_shared<Mesh>();
    m->name = "BillboardFrame";
    // The frame's origin is on the ground: with legs of 4 and a height of 6, the middle is at 7.
    const float mid = legHeight + height * 0.5f, bar = 0.3f;
    // The top and bottom bars are longer by a bar at each end, so they fill the corners the side
    // bars leave.
    mesh_kit::Box(*m, Vec3(width + 2 * bar, bar, depth), Vec3(0, legHeight + height + bar * 0.5f, 0));
    mesh_kit::Box(*m, Vec3(width + 2 * bar, bar, depth), Vec3(0, legHeight - bar * 0.5f, 0));
    mesh_kit::Box(*m, Vec3(bar, height, depth), Vec3(-(width + bar) * 0.5f, mid, 0));
    mesh_kit::Box(*m, Vec3(bar, height, depth), Vec3((width + bar) * 0.5f, mid, 0));
    mesh_kit::Box(*m, Vec3(width, height, 0.1f), Vec3(0, mid, depth * 0.5f));  // back panel
    for (float x : {-width * 0.3f, width * 0.3f})
        mesh_kit::Box(*m, Vec3(0.5f, legHeight, 0.5f), Vec3(x, legHeight * 0.5f, depth * 0.5f));
    return mesh_kit::Done(m);
}

MaterialPtr FrameMaterial() {
    static MaterialPtr m = [] {
        auto mat = std::make_shared<Material>("BillboardFrame");
        mat->SetColor(Color(0.22f, 0.23f, 0.26f, 1));
        return mat;
    }();
    return m;
}

// A new material on each call, unlike the shared FrameMaterial, so billboards can show different
// adverts.
MaterialPtr FaceMaterial(int slot) {
    auto mat = std::make_shared<Material>("BillboardFace" + std::to_string(slot));
    mat->SetColor(Color::White());
    // Lit from within a little, so the adverts read in shade and at dusk.
    mat->SetColor("_EmissionColor", Color(0.22f, 0.22f, 0.22f, 1));
    return mat;
}

void AddLabel(GameObject* root, AnimationCycler* cycler, float y) {
    GameObject* label = GameObject::Create("OrderLabel", root);
    label->transform().SetLocalPosition(Vec3(0, y, 0));
    label->AddComponent<Canvas>()->worldSpace = true;
    auto* text = label->AddComponent<Text>();
    text->fontSize = 28;
    text->color = Color(1, 1, 1, 1);
    cycler->OperationDirectionLabel = text;
}

}  // namespace

RotatingBillboardScript* BillboardBuilder::Build(GameObject* parent, const std::string& name,
                                                 const Vec3& position, float yaw, const Options& o) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform().SetLocalPosition(position);
    root->transform().SetLocalRotation(math::Euler(0, yaw, 0));
    // At least one slat, which also keeps the division below from dividing by zero.
    const int n = std::max(o.slats, 1);
    const float faceWidth = o.width / float(n);
    static std::map<std::tuple<float, float, float>, MeshPtr> frames;
    MeshPtr& frame = frames[{o.width, o.height, o.legHeight}];
    if (!frame) frame = FrameMesh(o.width, o.height, o.legHeight, faceWidth * 1.25f);
    auto* fr = GameObject::Create("Frame", root)->AddComponent<MeshRenderer>();
    fr->mesh = frame;
    fr->SetMaterial(FrameMaterial());

    auto* board = root->AddComponent<RotatingBillboardScript>();
    board->OperationDirection = o.order;
    board->WaitBeforeTurnTime = o.waitBeforeTurn;
    // Slot numbers do not follow the array: entry 0 goes to Advertisement2 and entry 1 to
    // Advertisement1.
    board->Advertisement2 = SceneryArt::Advert(o.adverts[0]);
    board->Advertisement1 = SceneryArt::Advert(o.adverts[1]);
    board->Advertisement3 = SceneryArt::Advert(o.adverts[2]);
    // One set of three face materials for the billboard, shared by its slats.
    const std::vector<MaterialPtr> faces = {FaceMaterial(0), FaceMaterial(1), FaceMaterial(2)};
    for (int i = 0; i < n; ++i) {
        GameObject* slat = GameObject::Create("Slat_" + std::to_string(i), root);
        // Centres the row on the root: four slats 1 m wide stand at -1.5, -0.5, 0.5 and 1.5.
        slat->transform().SetLocalPosition(
            Vec3((float(i) - 0.5f * float(n - 1)) * faceWidth, o.legHeight + o.height * 0.5f, 0));
        auto* r = slat->AddComponent<MeshRenderer>();
        // Slightly narrower than its share of the width, leaving a thin gap between neighbours.
        r->mesh = SlatMesh(n, i, faceWidth * 0.995f, o.height);
        r->materials = faces;
        r->castShadows = false;
        // Added in order of rising x, which is left to right for a viewer in front.
        board->AdvertisementParts.emplace_back(slat);
    }
    // Without cycling the order stays as set above, and showOrder has no effect.
    if (!o.cycleOrders) return board;
    auto* cycler = root->AddComponent<AnimationCycler>();
    if (o.showOrder) AddLabel(root, cycler, o.legHeight + o.height + 1.2f);
    return board;
}
