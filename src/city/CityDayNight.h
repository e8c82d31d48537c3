#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"

// The city's time of day. The sun's height and strength, the sky's colour and the fill light follow a
// clock on game time (a paused game holds it); after dusk the street lamps' heads glow and the few lamps
// nearest the camera really light the road.
class CityDayNight : public platform::Component {
public:
    float cycleSeconds = 300;  // one whole day and night
    float hour = 17.5f;        // 0 to 24, midnight to midnight
    float sunIntensity = 1.1f;
    platform::Ref<platform::Light> sun;
    platform::MaterialPtr lampGlow;                          // the lamp heads' material
    std::vector<platform::Vec3> lampHeads;                   // where the lamps hang
    std::vector<platform::Ref<platform::Light>> lampLights;  // moved to the heads nearest the camera
    // Soft pools of lamp light on the ground, drawn only after dusk: the few real lights cannot show
    // on the long road faces, which are lit per corner.
    platform::Ref<platform::MeshRenderer> lampPools;
    float lampRange = 18;
    float lampIntensity = 1.4f;

    // 1 with the sun well up, 0 from dusk to dawn.
    static float Daylight(float hour);
    float daylight() const { return Daylight(hour); }
    bool lampsLit() const { return daylight() < 0.5f; }

    void Start() override;
    void Update() override;

private:
    void Apply();
    void LightNearestLamps(const platform::Vec3& eye, float night);
    double nextPick_ = 0;
};
