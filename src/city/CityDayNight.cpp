#include "city/CityDayNight.h"

#include <algorithm>
#include <cmath>

#include "platform/AmbientLight.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

namespace {
constexpr float kPi = 3.14159265f;
const Color kDaySky(0.45f, 0.62f, 0.85f, 1), kNightSky(0.03f, 0.05f, 0.11f, 1), kDusk(0.9f, 0.5f, 0.3f, 1);
const Color kLampColour(1.0f, 0.85f, 0.55f, 1);

// The sun's height: 1 at noon, 0 at six morning and evening, -1 at midnight.
float SunHeight(float hour) {
    return std::sin(2 * kPi * (hour - 6) / 24);
}
float Smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
}
}  // namespace

float CityDayNight::Daylight(float h) {
    return Smooth(-0.08f, 0.2f, SunHeight(h));
}

void CityDayNight::Start() {
    hour = std::fmod(std::fmod(hour, 24.0f) + 24.0f, 24.0f);
    Apply();
}

void CityDayNight::Update() {
    if (cycleSeconds > 0) hour = std::fmod(hour + 24.0f * float(Time::deltaTime()) / cycleSeconds, 24.0f);
    Apply();
}

void CityDayNight::Apply() {
    const float day = daylight(), height = SunHeight(hour);
    if (Light* s = sun.get()) {
        s->intensity = sunIntensity * day;
        // Low in the east in the morning, high at noon, low in the west at evening. While it still
        // lights, never below a few degrees, so the last light casts long shadows rather than none;
        // once it is out it sets below the horizon and casts nothing.
        float pitch = std::asin(std::clamp(height, -1.0f, 1.0f)) * 180.0f / kPi;
        if (day > 0.02f) pitch = std::max(pitch, 6.0f);
        s->shadows = day > 0.02f;
        s->transform().SetRotation(math::Euler(pitch, -35.0f + (hour - 12.0f) * 15.0f, 0));
    }
    AmbientLight::SetIntensity(0.2f + 0.8f * day);
    // Dusk and dawn redden the sky while the sun is near the horizon.
    Color sky = Mix(kNightSky, kDaySky, day);
    sky =
        Mix(sky, kDusk, 0.45f * (1 - Smooth(0.0f, 0.3f, std::fabs(height))) * Smooth(-0.15f, 0.05f, height));
    Camera* cam = Camera::main();
    if (cam) cam->backgroundColor = sky;
    const float night = 1 - Smooth(0.3f, 0.7f, day);
    if (lampGlow)
        lampGlow->SetColor("_EmissionColor",
                           Color(kLampColour.r * night, kLampColour.g * night, kLampColour.b * night, 1));
    if (MeshRenderer* pools = lampPools.get()) {
        pools->SetEnabled(night > 0.02f);
        if (MaterialPtr m = pools->material()) m->SetColor(Color(1, 1, 1, 0.6f * night));
    }
    if (cam) LightNearestLamps(cam->transform().position(), night);
}

void CityDayNight::LightNearestLamps(const Vec3& eye, float night) {
    for (auto& l : lampLights)
        if (Light* light = l.get()) {
            light->SetEnabled(night > 0.02f);
            light->intensity = lampIntensity * night;
        }
    if (night <= 0.02f || Time::realtimeSinceStartup() < nextPick_) return;
    nextPick_ = Time::realtimeSinceStartup() + 0.3;
    // The renderer lights with a handful of lamps at a time: those the camera is closest to.
    std::vector<std::pair<float, Vec3>> near;
    near.reserve(lampHeads.size());
    for (const Vec3& head : lampHeads) near.emplace_back(math::Distance(head, eye), head);
    const size_t n = std::min(near.size(), lampLights.size());
    std::partial_sort(near.begin(), near.begin() + long(n), near.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < n; ++i)
        if (Light* light = lampLights[i].get()) {
            light->transform().SetPosition(near[i].second - Vec3(0, 0.6f, 0));
            light->range = lampRange;
            light->color = kLampColour;
        }
}
