/*
 * Checks the city's clock at two levels: the daylight curve as a plain function of the hour, and a
 * running city whose lamps, ambient light and sun follow that hour. The city test writes the hour
 * directly and then steps a second, because the lighting is brought up to date as frames run. Its
 * last part shows that the clock stops with game time.
 */
#include "CityFixture.h"
#include "city/CityDayNight.h"
#include "platform/AmbientLight.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"

using namespace platform;

TEST(DayNightTest, DaylightFollowsTheSunsHeight) {
    struct Case {
        float hour;
        float minDaylight, maxDaylight;
    };
    // Full day is asked for from 8 to 16 and full night at 0 and 3. Dawn and dusk get a range, so
    // the curve between may change shape without breaking the test.
    const Case cases[] = {{12, 0.99f, 1},    {8, 0.99f, 1}, {16, 0.99f, 1}, {18, 0.1f, 0.5f},
                          {19.5f, 0, 0.01f}, {0, 0, 0},     {3, 0, 0},      {6, 0.1f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        EXPECT_GE(CityDayNight::Daylight(c.hour), c.minDaylight);
        EXPECT_LE(CityDayNight::Daylight(c.hour), c.maxDaylight);
    }
}

// Free roam into the evening: the clock runs on game time, the city darkens, and after dusk the lamps
// glow and the lit ones hang over the street the camera is on; a pause holds the clock.
TEST_F(CityTest, AfterDuskTheLampsLightTheStreetNearTheCamera) {
    ASSERT_TRUE(StartCity(false));
    auto* clock = host->engine().FindObjectOfType<CityDayNight>();
    ASSERT_NE(clock, nullptr);
    GameObject* decoration = host->FindAny("Decoration");
    ASSERT_TRUE(decoration);
    decoration->SetActive(true);  // as a strong machine shows it
    clock->hour = 16;
    host->StepSeconds(1);
    EXPECT_FALSE(clock->lampsLit());
    EXPECT_FLOAT_EQ(AmbientLight::intensity(), 1.0f);
    EXPECT_FALSE(host->Find("LampPools")->GetComponent<MeshRenderer>()->enabled());
    ASSERT_TRUE(clock->lampGlow);
    EXPECT_LT(clock->lampGlow->GetColor("_EmissionColor").r, 0.01f);

    const float before = clock->hour;
    host->StepSeconds(10);
    // A whole cycle is 24 hours: at 240 seconds a cycle, ten seconds would move the clock one
    // hour. The tolerance is three minutes of city time.
    EXPECT_NEAR(clock->hour - before, 10 * 24 / clock->cycleSeconds, 0.05f);

    clock->hour = 21;
    host->StepSeconds(1);
    EXPECT_TRUE(clock->lampsLit());
    EXPECT_LT(AmbientLight::intensity(), 0.3f);
    EXPECT_EQ(clock->sun->intensity, 0.0f);
    EXPECT_GT(clock->lampGlow->GetColor("_EmissionColor").r, 0.9f);
    EXPECT_TRUE(host->Find("LampPools")->GetComponent<MeshRenderer>()->enabled());
    // The type test leaves out the sun, and the distance test leaves out lamps lit elsewhere in
    // the city.
    const Vec3 eye = Camera::main()->transform().position();
    int near = 0;
    for (Light* l : host->engine().FindObjectsOfType<Light>())
        if (l->type == Light::Type::Point && l->enabled() && l->intensity > 1 &&
            math::Distance(l->transform().position(), eye) < 45)
            ++near;
    EXPECT_GE(near, 1);

    ASSERT_TRUE(host->Click("Pause_Btn"));
    const float paused = clock->hour;
    host->StepSeconds(5);
    EXPECT_FLOAT_EQ(clock->hour, paused);
}
