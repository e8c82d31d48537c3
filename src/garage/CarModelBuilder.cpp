#include "garage/CarModelBuilder.h"

#include <array>
#include <cmath>

#include "garage/CarModelDetails.h"

using namespace platform;

namespace {

constexpr int kBands = 7;  // faces from the underside's middle to the deck's middle, per side
using Ring = std::array<Vec2, kBands + 1>;

// Half a cross-section of the shell at z (right side, x >= 0), from the underside's middle up the side
// to the middle of the deck.
Ring ShellRing(const CarProfile& p, float z) {
    const float w = p.HalfWidth(z), yb = p.Sill(z), yt = p.Deck(z);
    const float h = std::max(yt - yb, 0.02f);
    Ring r = {Vec2(0, yb),
              Vec2(w * 0.88f, yb),
              Vec2(w, yb + 0.12f * h),
              Vec2(w, yb + 0.5f * h),
              Vec2(w * 0.985f, yb + 0.82f * h),
              Vec2(w * 0.93f, yt),
              Vec2(w * 0.55f, yt + p.Crown() * 0.7f),
              Vec2(0, yt + p.Crown())};
    // Under the arches the whole section rises: the wheel well.
    const float arch = p.Arch(z);
    for (int i = 0; i <= 4 && arch > 0; ++i) r[i].y = std::max(r[i].y, std::min(arch, yt - 0.03f));
    return r;
}

// Which mesh one face of the shell joins: a panel that opens, black plastic or paint.
FacetMesh& ShellTarget(const CarProfile& p, CarFacets& f, float zMid, int band, bool right) {
    const CarStyle& s = p.style;
    if (band >= 2 && band <= 4 && zMid < p.doorFront && zMid > p.doorRear && p.Arch(zMid) < 0)
        return right ? f.rightDoor : f.leftDoor;
    if (band >= 5 && zMid > p.windscreen && zMid < p.bonnetFront) return f.bonnet;
    if (band >= 5 && !s.roofToTail && !s.bed && zMid < p.rearScreen && zMid > p.bootRear) return f.boot;
    if (band == 0 || (s.cladding && band <= 2)) return f.trim;
    if (band <= 2 && p.Arch(zMid) > 0) return f.trim;  // inside the wheel well
    return f.body;
}

// Body paint maps its texture round the section (u) and along the car (v), so vinyls follow the body.
Vec2 ShellUv(const CarProfile& p, int point, bool right, float z) {
    float u = 0.5f * float(point) / kBands;
    return {right ? 1.0f - u : u, z / p.length + 0.5f};
}

void Cap(const CarProfile& p, CarFacets& f, float z, const Ring& ring) {
    std::vector<Vec3> pts;
    for (int i = 0; i <= kBands; ++i) pts.emplace_back(ring[i].x, ring[i].y, z);
    for (int i = kBands - 1; i > 0; --i) pts.emplace_back(-ring[i].x, ring[i].y, z);
    std::vector<Vec2> uvs(pts.size(), Vec2(0.5f, z / p.length + 0.5f));
    f.body.Face(pts, Vec3(0, ring[0].y + 0.3f, 0), uvs);
}

}  // namespace

void CarModelBuilder::LoftShell(const CarProfile& p, CarFacets& f) {
    std::vector<float> zs = p.Stations(0.1f);
    std::vector<Ring> rings;
    for (float z : zs) rings.push_back(ShellRing(p, z));
    for (size_t s = 0; s + 1 < zs.size(); ++s) {
        const float z0 = zs[s], z1 = zs[s + 1], zMid = 0.5f * (z0 + z1);
        const Vec3 inside(0, 0.5f * (rings[s][0].y + rings[s][kBands].y), zMid);
        for (int b = 0; b < kBands; ++b)
            for (bool right : {false, true}) {
                const float sx = right ? 1.0f : -1.0f;
                const Vec2 a0 = rings[s][b], a1 = rings[s][b + 1], b0 = rings[s + 1][b],
                           b1 = rings[s + 1][b + 1];
                std::vector<Vec3> quad{{sx * a0.x, a0.y, z0},
                                       {sx * a1.x, a1.y, z0},
                                       {sx * b1.x, b1.y, z1},
                                       {sx * b0.x, b0.y, z1}};
                std::vector<Vec2> uv{ShellUv(p, b, right, z0), ShellUv(p, b + 1, right, z0),
                                     ShellUv(p, b + 1, right, z1), ShellUv(p, b, right, z1)};
                FacetMesh& target = ShellTarget(p, f, zMid, b, right);
                // Panels that open show their inner face once open.
                if (&target == &f.body || &target == &f.trim)
                    target.Face(quad, inside, uv);
                else
                    target.TwoSided(quad, inside, uv);
            }
    }
    Cap(p, f, zs.front(), rings.front());
    Cap(p, f, zs.back(), rings.back());
}

namespace {

struct CabinStation {
    float z;
    float rise;  // 0 on the belt, 1 at the roof
};

std::vector<CabinStation> CabinStations(const CarProfile& p) {
    const CarStyle& s = p.style;
    const float span = p.windscreen - p.rearScreen;
    if (s.openTop) return {{p.windscreen, 0}, {p.windscreen - span * s.frontRake * 0.5f, 0.5f}};
    std::vector<CabinStation> st{{p.windscreen, 0}, {p.windscreen - span * s.frontRake, 1}};
    if (s.fourDoors) {
        st.push_back({p.doorRear + 0.05f, 1});
        st.push_back({p.doorRear - 0.05f, 1});
    }
    st.push_back({p.rearScreen + span * s.rearRake, 1});
    st.push_back({p.rearScreen, 0});
    return st;
}

// Half a cross-section of the glasshouse: belt, window top, roof edge, roof middle.
std::array<Vec2, 4> CabinRing(const CarProfile& p, const CabinStation& c) {
    const float bw = p.HalfWidth(c.z) * 0.93f, y0 = p.Deck(c.z);
    const float rw = bw * p.style.tumblehome, top = y0 + (p.roof - y0) * c.rise;
    const float wx = bw + (rw - bw) * c.rise;
    return {Vec2(bw, y0), Vec2(wx, y0 + (top - y0) * 0.86f),
            Vec2(rw * 0.86f + (bw - rw * 0.86f) * (1 - c.rise), top), Vec2(0, top + 0.02f * c.rise)};
}

}  // namespace

void CarModelBuilder::LoftCabin(const CarProfile& p, CarFacets& f) {
    const CarStyle& s = p.style;
    std::vector<CabinStation> st = CabinStations(p);
    const size_t last = st.size() - 2;
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        auto r0 = CabinRing(p, st[i]), r1 = CabinRing(p, st[i + 1]);
        const Vec3 inside(0, p.deck, 0.5f * (st[i].z + st[i + 1].z));
        const bool front = i == 0, rear = i == last && !s.openTop;
        const bool pillar = s.fourDoors && i == 2;
        for (int b = 0; b < 3; ++b)
            for (float sx : {-1.0f, 1.0f}) {
                std::vector<Vec3> quad{{sx * r0[b].x, r0[b].y, st[i].z},
                                       {sx * r0[b + 1].x, r0[b + 1].y, st[i].z},
                                       {sx * r1[b + 1].x, r1[b + 1].y, st[i + 1].z},
                                       {sx * r1[b].x, r1[b].y, st[i + 1].z}};
                FacetMesh* target = &f.body;
                if (b == 2 && (front || rear)) target = &f.glass;  // windscreen and rear window
                if (b == 0 && !front && !rear) target = pillar ? &f.trim : &f.glass;  // side windows
                if (s.openTop && b < 2) target = &f.trim;  // the windscreen's frame
                // A hatch's tailgate lifts its window with it.
                if (rear && s.roofToTail && b == 2) target = &f.bootGlass;
                if (target == &f.bootGlass)
                    target->TwoSided(quad, inside);
                else
                    target->Face(quad, inside);
            }
    }
}

CarModel CarModelBuilder::Build(const CarEntry& entry) {
    const CarStyle* style = CarStyle::Named(entry.style);
    if (!style) style = &CarStyle::All().front();
    CarProfile p(entry.body, *style, entry.wheelBase, entry.wheelRadius);
    CarFacets f;
    LoftShell(p, f);
    LoftCabin(p, f);
    CarModelDetails::Add(p, f);

    CarModel m;
    const float sideDoor = p.HalfWidth(p.doorFront);
    const float midDoor = 0.5f * (p.Sill(p.doorFront) + p.Deck(p.doorFront));
    const Vec3 leftHinge(-sideDoor, midDoor, p.doorFront), rightHinge(sideDoor, midDoor, p.doorFront);
    m.leftDoor = {f.leftDoor.Take(leftHinge), nullptr, leftHinge, {0, 60, 0}};
    m.rightDoor = {f.rightDoor.Take(rightHinge), nullptr, rightHinge, {0, -60, 0}};
    const Vec3 bonnetHinge(0, p.Deck(p.windscreen) + p.Crown(), p.windscreen);
    m.bonnet = {f.bonnet.Take(bonnetHinge), nullptr, bonnetHinge, {-40, 0, 0}};
    const float half = p.length * 0.5f;
    Vec3 bootHinge(0, p.Deck(p.rearScreen) + p.Crown(), p.rearScreen);
    if (style->roofToTail)  // a tailgate hangs from the roof's rear edge
        bootHinge = Vec3(0, p.roof, p.rearScreen + (p.windscreen - p.rearScreen) * style->rearRake);
    if (style->bed) {  // a pickup's tailgate drops about its foot (the bed as CarModelDetails lays it)
        const float back = -half + 0.08f, mid = 0.5f * (p.rearScreen - 0.04f + back);
        bootHinge = Vec3(0, p.Deck(mid) + p.Crown(), back - 0.005f);
    }
    // Boot lids lift their trailing edge; a tailgate swings up on the roof and a pickup's drops open.
    const Vec3 bootOpen = style->bed ? Vec3(-85, 0, 0) : style->roofToTail ? Vec3(70, 0, 0) : Vec3(45, 0, 0);
    m.boot = {f.boot.Take(bootHinge), f.bootGlass.empty() ? nullptr : f.bootGlass.Take(bootHinge), bootHinge,
              bootOpen};
    m.spoilerMount = style->roofToTail ? Vec3(0, p.roof, bootHinge.z - 0.1f)
                                       : Vec3(0, p.Deck(-half + 0.3f) + p.Crown(), -half + 0.3f);
    const float scoopZ = p.windscreen + (half - p.windscreen) * 0.45f;
    m.scoopMount = Vec3(0, p.Deck(scoopZ) + p.Crown(), scoopZ);
    m.body = f.body.Take();
    m.glass = f.glass.Take();
    m.trim = f.trim.Take();
    m.chrome = f.chrome.Take();
    m.headLamps = f.headLamps.Take();
    m.tailLamps = f.tailLamps.Take();
    return m;
}

size_t CarModel::Triangles() const {
    size_t n = 0;
    for (const MeshPtr& mesh : {body, glass, trim, chrome, headLamps, tailLamps, leftDoor.mesh,
                                rightDoor.mesh, bonnet.mesh, boot.mesh})
        if (mesh) n += mesh->indices.size() / 3;
    return n;
}
