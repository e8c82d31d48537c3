/*
 * Answers how wide, how low and how high the body is at any z. The constructor fixes the main
 * lines once, later ones building on earlier ones, and the methods work from those. Sill and Deck
 * both consult EndShare and Arch, which keeps the body's edges in step around the wheels. The
 * style is held by reference and must outlive the profile.
 */
#include "garage/CarProfile.h"

#include <algorithm>
#include <cmath>

CarProfile::CarProfile(const platform::meshes::CarBodyShape& b, const CarStyle& s, float wheelBase,
                       float wheelRadius)
    : style(s), length(b.length), width(b.width), clearance(b.groundClearance) {
    deck = b.groundClearance + b.bodyHeight + s.lift;
    // deck already holds the lift, so the roof rises by one and a half times it: 0.22 gives 0.33.
    roof = deck + b.cabinHeight + s.lift * 0.5f;
    const float half = length * 0.5f;
    windscreen = std::min(b.cabinOffsetZ + b.cabinLength * 0.5f, half - 0.7f);
    float cabin = s.bed ? b.cabinLength * 0.62f : b.cabinLength;
    // With the windscreen at 0.9 and a 2 m cabin this gives -1.1, or -0.34 for a pickup, whose
    // cabin shrinks to 1.24 m.
    rearScreen = s.roofToTail ? -half + 0.18f : std::max(windscreen - cabin, -half + 0.5f);
    // Door lines as the car templates hinge them: the front edge a little behind the windscreen's foot.
    doorFront = b.cabinOffsetZ + b.cabinLength * 0.3f;
    doorRear = doorFront - b.cabinLength * 0.5f;
    bonnetFront = half - 0.14f;
    bootRear = -half + 0.12f;
    wheelZ = wheelBase * 0.5f;
    wheelY = wheelRadius;
    // Arches clear the biggest rim the shop sells.
    archRadius = std::max(wheelRadius, 0.37f) + 0.05f;
}

float CarProfile::EndShare(float z, float reach) const {
    // 0 at either end of the car, 1 once reach metres in.
    float u = length * 0.5f - std::fabs(z);
    return std::clamp(u / reach, 0.0f, 1.0f);
}

float CarProfile::HalfWidth(float z) const {
    float t = EndShare(z, 0.7f);
    // A quarter circle: the full loss at the end, 13% of it halfway in, none from 0.7 m on.
    float round = 1.0f - std::sqrt(std::max(0.0f, 1.0f - (1.0f - t) * (1.0f - t)));
    return width * 0.5f * (1.0f - style.cornerRound * round);
}

float CarProfile::Arch(float z) const {
    for (float axle : {wheelZ, -wheelZ}) {
        float d = std::fabs(z - axle);
        if (d < archRadius) return wheelY + std::sqrt(archRadius * archRadius - d * d);
    }
    // Negative, so Sill's max passes over it and Deck's test fails.
    return -1;
}

float CarProfile::Sill(float z) const {
    float t = EndShare(z, 0.45f);
    float y = clearance + 0.03f + 0.07f * (1 - t) * (1 - t);
    return std::max(y, Arch(z));
}

float CarProfile::Deck(float z) const {
    const float half = length * 0.5f;
    float y = deck;
    if (z > windscreen) {
        float t = (z - windscreen) / std::max(half - windscreen, 0.1f);
        // The power keeps the slope flat at the windscreen: halfway to the nose only a third of
        // the drop is used.
        y -= style.noseDrop * std::pow(t, 1.6f);
    } else if (z < rearScreen) {
        float t = (rearScreen - z) / std::max(rearScreen + half, 0.1f);
        y -= style.tailDrop * std::pow(t, 1.6f);
    }
    float e = EndShare(z, 0.3f);
    y -= 0.07f * (1 - e) * (1 - e);
    // Wings swell over the wheels where the arch would break through the belt line.
    float arch = Arch(z);
    if (arch > 0) y = std::max(y, arch + 0.05f);
    return y;
}

std::vector<float> CarProfile::Stations(float spacing) const {
    const float half = length * 0.5f;
    std::vector<float> z;
    int n = std::max(4, static_cast<int>(std::ceil(length / spacing)));
    for (int i = 0; i <= n; ++i) z.push_back(-half + length * float(i) / n);
    for (float e : {0.03f, 0.1f, 0.2f}) {
        z.push_back(half - e);
        z.push_back(-half + e);
    }
    for (float k : {windscreen, rearScreen, doorFront, doorRear, bonnetFront, bootRear})
        if (std::fabs(k) < half) z.push_back(k);
    for (float axle : {wheelZ, -wheelZ})
        for (float f : {-1.0f, -0.7f, -0.35f, 0.0f, 0.35f, 0.7f, 1.0f}) z.push_back(axle + f * archRadius);
    std::sort(z.begin(), z.end());
    std::vector<float> out;
    for (float v : z) {
        if (v < -half - 1e-4f || v > half + 1e-4f) continue;
        // Of lines closer than 2.5 cm the rearmost stays: 0.92 is dropped after 0.90, so a panel
        // line may be missing from the result.
        if (out.empty() || v - out.back() > 0.025f) out.push_back(v);
    }
    // The true end may have been dropped as too close to its neighbour, so the outermost stations
    // are moved exactly onto the ends.
    out.front() = -half;
    out.back() = half;
    return out;
}
