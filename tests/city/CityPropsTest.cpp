#include "CityFixture.h"
#include "city/CityProps.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Quality.h"
#include "platform/physics/Rigidbody.h"
#include "shell/Lowest_Quality_At_Start.h"

using namespace platform;

namespace {
// Steps frame by frame until pred holds; false after maxSeconds.
bool StepUntil(testing_support::GameHost& host, const std::function<bool()>& pred, double maxSeconds) {
    for (int i = 0; i < int(maxSeconds * 60); ++i) {
        if (pred()) return true;
        host.StepFrames(1);
    }
    return pred();
}
}  // namespace

// The stunt park's barrier lifts on its own cycle; its motor is heard at a lift only with the car there.
TEST_F(CityTest, TheBarrierGateIsHeardOnlyWithTheCarAtIt) {
    ASSERT_TRUE(StartCity(false));
    GameObject* gate = host->Find("BarrierGate");
    ASSERT_NE(gate, nullptr);
    auto* motor = gate->GetComponent<AudioSource>();
    GameObject* bar = host->Find("City/StreetFurniture/BarrierGate/Arm/Bar");
    ASSERT_TRUE(motor && bar);
    const float down = bar->transform().position().y;
    bool raised = false;
    // A whole cycle with the car at the spawn, across the city: the arm goes up, silently.
    EXPECT_FALSE(StepUntil(
        *host,
        [&] {
            raised = raised || bar->transform().position().y > down + 2;
            return motor->isPlaying();
        },
        10.5));
    EXPECT_TRUE(raised);

    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    GameObject* car = city()->currentPlayer.get();
    car->GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
    car->transform().SetPositionAndRotation(gate->transform().position() + Vec3(-6, 0.3f, -3),
                                            math::Euler(0, 90, 0));
    ASSERT_TRUE(StepUntil(
        *host, [&] { return motor->isPlaying(); }, 10.5))
        << "no whirr at the lift";
    EXPECT_LT(bar->transform().position().y, down + 0.5f) << "the sound comes as the arm starts up";
    host->StepSeconds(3);
    EXPECT_GT(bar->transform().position().y, down + 2);
}

// Where a bin, a shelter or a bench breaks, a puff of dust shows for half a second; the pieces stay.
TEST_F(CityTest, BrokenFurnitureLeavesAPuffThatGoesFirst) {
    ASSERT_TRUE(StartCity(false));
    Ref<GameObject> heap(CityProps::Debris("bin", Vec3(0.3f, 0.15f, 0.3f), 5)());
    heap->transform().SetPosition(Vec3(0, 0.5f, 0));
    Ref<GameObject> dust(host->FindAny("Debris/Dust"));
    ASSERT_TRUE(dust);
    host->StepSeconds(0.4);
    EXPECT_TRUE(dust);
    host->StepSeconds(0.2);
    EXPECT_FALSE(dust);
    EXPECT_TRUE(heap);
}

// Whatever level the menu's settings left, the city opens at the lowest one.
TEST_F(CityTest, TheCityOpensAtTheLowestQualityLevel) {
    Boot();
    QualitySettings::SetQualityLevel(5, true);
    ASSERT_TRUE(StartCity(false));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_NE(host->engine().FindObjectOfType<Lowest_Quality_At_Start>(), nullptr);
}
