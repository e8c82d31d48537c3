#include "missions/HazardTiming.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "props/HammerScript.h"
#include "props/MovingFloors.h"

using namespace platform;

namespace {

constexpr float kCarHalfLength = 2.4f;
constexpr float kCarHalfWidth = 1.1f;
constexpr float kCarRoof = 1.8f;   // above the road, with room to spare
constexpr float kHeadHalf = 0.8f;  // the head's half size across and up
constexpr float kHeadHalfDepth = 1.2f;
constexpr float kAcceleration = 4.0f;  // m/s^2 a car gathers from a standstill, kept low

struct Projection {
    float along = 0, off = 1e9f;
    Vec3 point{0, 0, 0};
    Vec3 direction{0, 0, 1};
};

Projection Project(const std::vector<DriverPoint>& line, const Vec3& p) {
    Projection best;
    float start = 0;
    const Vec3 flat(p.x, 0, p.z);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vec3 a = line[i].position, b = line[i + 1].position;
        a.y = b.y = 0;
        const float len = glm::length(b - a);
        if (len < 1e-3f) continue;
        const Vec3 dir = (b - a) / len;
        const float t = std::clamp(glm::dot(flat - a, dir), 0.0f, len);
        const float off = glm::length(flat - (a + dir * t));
        if (off < best.off) {
            best.off = off;
            best.along = start + t;
            best.direction = dir;
            best.point = glm::mix(line[i].position, line[i + 1].position, t / len);
        }
        start += len;
    }
    return best;
}

}  // namespace

void HazardTiming::Find(const std::vector<DriverPoint>& line) {
    hammers.clear();
    floors.clear();
    Engine& engine = Engine::Get();
    for (HammerScript* h : engine.FindObjectsOfType<HammerScript>()) {
        const Vec3 pivot = h->transform().position();
        const Projection at = Project(line, pivot);
        if (at.off > 8.0f) continue;
        float length = 6;
        if (Transform* head = h->transform().Find("Head")) length = -head->localPosition().y;
        Hammer& hammer = hammers.emplace_back();
        hammer.script = Ref<HammerScript>(h);
        hammer.along = at.along;
        hammer.pivot = pivot;
        hammer.under = at.point;
        hammer.length = length;
        Prepare(hammer);
    }
    for (MovingFloors* f : engine.FindObjectsOfType<MovingFloors>()) {
        const Projection at = Project(line, f->startPosition);
        if (at.off > 3.0f) continue;
        Vec3 size(6, 1, 6);
        if (auto* box = f->gameObject()->GetComponent<BoxCollider>()) size = box->size;
        const float extent = std::fabs(at.direction.x) * size.x + std::fabs(at.direction.z) * size.z;
        floors.push_back({Ref<MovingFloors>(f), at.along - extent * 0.5f, extent});
    }
}

bool HazardTiming::InPlace(const MovingFloors& f) {
    // At rest in the gap: a floor sliding from one side to the other passes the spot on its way.
    return f.StopAt(f.transform().position()) == 0 && (!f.CanMove || f.fraction >= 1);
}

void HazardTiming::Watch(double now) {
    for (Floor& f : floors) {
        const bool inPlace = f.script && InPlace(*f.script);
        // Come to rest at the end of a leg; resting there before its first leg, it has been there since
        // the level began, for how long is not known.
        if (inPlace && !f.wasInPlace) f.arrivedAt = f.script->CanMove ? now : -1;
        f.wasInPlace = inPlace;
    }
}

const HazardTiming::Floor* HazardTiming::FloorAhead(float along, float range) const {
    for (const Floor& f : floors)
        if (f.script && along < f.along + f.extent + kCarHalfLength && f.along - along < range) return &f;
    return nullptr;
}

bool HazardTiming::FloorCrossable(const Floor& f, float distance, float speed, double now) const {
    if (!f.script || !InPlace(*f.script) || f.arrivedAt < 0) return false;
    // It rests its wait, then a second more before it slides.
    const double left = f.script->waitTime + 1.0 - (now - f.arrivedAt);
    const float d = std::max(distance, 0.0f) + f.extent + 2 * kCarHalfLength;
    const float v = std::max(speed, 0.0f);
    const float t = (-v + std::sqrt(v * v + 2 * kAcceleration * d)) / kAcceleration;
    return left > t + 0.3;
}

bool HazardTiming::HeadClearExact(const Hammer& h, float angle) {
    const Vec3 head = h.pivot + Vec3(h.length * std::sin(angle), -h.length * std::cos(angle), 0);
    const bool low = head.y - kHeadHalf < h.under.y + kCarRoof;
    const bool across = std::fabs(head.x - h.under.x) < kHeadHalf + kCarHalfWidth + 0.4f;
    return !(low && across);
}

void HazardTiming::Prepare(Hammer& h) {
    h.band = {};
    const double length = h.length;
    if (!(length > 0.1)) return;
    // The exact test rounds to floats: a millimetre, and a little more far from the origin, covers it.
    const double far = std::max({std::fabs(double(h.pivot.x)), std::fabs(double(h.pivot.y)),
                                 std::fabs(double(h.under.x)), std::fabs(double(h.under.y)), length});
    const double slack = (1e-3 + 1e-6 * far) / length;
    auto arccos = [](double c) { return std::acos(std::clamp(c, -1.0, 1.0)); };
    auto arcsin = [](double s) { return std::asin(std::clamp(s, -1.0, 1.0)); };
    // Low: pivot.y - length cos(angle) - kHeadHalf < under.y + kCarRoof, that is cos(angle) > c.
    const double c = (double(h.pivot.y) - double(kHeadHalf) - double(h.under.y + kCarRoof)) / length;
    h.band.lowIn = arccos(c + slack);
    h.band.lowOut = arccos(c - slack);
    // Across: |pivot.x + length sin(angle) - under.x| < w, that is s1 < sin(angle) < s2.
    const double w = kHeadHalf + kCarHalfWidth + 0.4f;
    const double s1 = (double(h.under.x) - double(h.pivot.x) - w) / length;
    const double s2 = (double(h.under.x) - double(h.pivot.x) + w) / length;
    h.band.acrossInLo = arcsin(s1 + slack);
    h.band.acrossInHi = arcsin(s2 - slack);
    h.band.acrossOutLo = arcsin(s1 - slack);
    h.band.acrossOutHi = arcsin(s2 + slack);
}

bool HazardTiming::HeadClear(const Hammer& h, float angle) {
    // Within a quarter turn either way of hanging down, where the sine grows and the cosine falls with
    // the angle's size, so the band's edges divide the swing.
    if (std::fabs(angle) < 1.4f) {
        const double a = angle;
        const Hammer::Band& b = h.band;
        if (std::fabs(a) > b.lowOut || a < b.acrossOutLo || a > b.acrossOutHi) return true;
        if (std::fabs(a) < b.lowIn && a > b.acrossInLo && a < b.acrossInHi) return false;
    }
    return HeadClearExact(h, angle);
}

bool HazardTiming::HammerClearAt(const Hammer& h, float seconds) const {
    if (!h.script) return true;
    const float angle = std::sin(h.script->timer + seconds) * h.script->rotation * math::kDeg2Rad;
    return HeadClear(h, angle);
}

float HazardTiming::HammerSafeSpeed(float along, float wanted) const {
    const float reach = kCarHalfLength + kHeadHalfDepth + 0.5f;
    for (float v = wanted; v > 2.0f; v *= 0.9f) {
        bool clear = true;
        for (const Hammer& h : hammers) {
            const float d = h.along - along;
            if (d < -reach || d > 45.0f) continue;
            const float in = std::max(0.0f, (d - reach) / v), out = (d + reach) / v;
            for (float t = in; t <= out && clear; t += 0.04f) clear = HammerClearAt(h, t);
            if (!clear) break;
        }
        if (clear) return v;
    }
    return 0.0f;
}
