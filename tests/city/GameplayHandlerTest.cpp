/*
 * Starts the city in either mode and checks what its handler switches on, looks up, falls back to
 * and reloads. StartCity builds a fresh city, so anything taken from city() belongs to that start
 * and is fetched again after the next one. The tests mix button clicks with direct calls and with
 * placing the car by hand, to reach states a short drive would not. Waiting is done in game time
 * or in fixed frame lengths, which keeps the delays repeatable.
 */
#include "CityFixture.h"
#include "city/traffic/PoliceDriver.h"
#include "city/traffic/TrafficSpawner.h"
#include "platform/Engine.h"
#include "platform/Quality.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace {
// Looks at the object's own switch, not its parents', and counts an empty reference as not shown.
bool Shown(const Ref<GameObject>& go) {
    return go && go->activeSelf();
}
}  // namespace

TEST_F(CityTest, TheChaseSwitchShowsPoliceOrTrafficPedestriansAndCameras) {
    for (bool chase : {false, true}) {
        SCOPED_TRACE(chase ? "police chase" : "free roam");
        ASSERT_TRUE(StartCity(chase));
        Gameplay_Handler& h = *city();
        EXPECT_EQ(Shown(h.PoliceChaseElements), chase);
        // These parts belong to free roam alone, so each must be the opposite of the chase flag.
        // The list holds addresses, which lets one loop check four separate fields.
        for (const Ref<GameObject>* part :
             {&h.SpeedCamerasParent, &h.PadestriansParent, &h.TransficSpawner, &h.TrafficSettings})
            EXPECT_EQ(Shown(*part), !chase);
        EXPECT_EQ(host->IsActive("StartChase_Btn"), chase);
        EXPECT_TRUE(host->IsActive("EngineStart_Btn"));
        // The driving controls appear only once the engine is started, in both modes.
        EXPECT_FALSE(host->IsActive("MobileControls"));
    }
}

TEST_F(CityTest, TrafficIsLookedUpFiveSecondsAfterTheStart) {
    ASSERT_TRUE(StartCity(false));
    const double started = host->gameTime();
    // The two waits stand on either side of the five-second mark: at 4.8 the lookup must not have
    // happened, at 5.2 it must have.
    host->RunUntil([&] { return host->gameTime() - started > 4.8; }, 10);
    EXPECT_FALSE(city()->Traffic);
    host->RunUntil([&] { return host->gameTime() - started > 5.2; }, 10);
    ASSERT_TRUE(city()->Traffic);
    EXPECT_EQ(city()->Traffic->name, TrafficSpawner::kContainerName);
    EXPECT_GE(static_cast<int>(city()->Traffic->transform().children().size()), 40);

    // The chase has no traffic: the lookup finds nothing.
    ASSERT_TRUE(StartCity(true));
    // Six seconds passes the moment of the lookup, so an empty result means nothing was found, not
    // that it was too early.
    host->StepSeconds(6);
    EXPECT_FALSE(city()->Traffic);
}

TEST_F(CityTest, PoliceWaitUntilTheChaseStartsThenFollow) {
    ASSERT_TRUE(StartCity(true));
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    auto police = host->engine().FindObjectsOfType<PoliceDriver>();
    ASSERT_GE(police.size(), 3u);
    // Both distances below are measured from this one position: under half a metre while waiting,
    // over ten after the chase begins.
    Vec3 before = police[0]->transform().position();
    host->StepSeconds(4);
    EXPECT_FALSE(police[0]->chasing());
    EXPECT_LT(math::Distance(before, police[0]->transform().position()), 0.5f);

    ASSERT_TRUE(host->Click("StartChase_Btn"));
    EXPECT_TRUE(city()->CanStartChasing);
    EXPECT_FALSE(host->IsActive("StartChase_Btn"));
    auto* siren = police[0]->gameObject()->GetComponent<AudioSource>();
    ASSERT_NE(siren, nullptr);
    EXPECT_TRUE(siren->isPlaying());
    host->StepSeconds(4);
    EXPECT_TRUE(police[0]->chasing());
    EXPECT_GT(math::Distance(before, police[0]->transform().position()), 10.0f);
}

TEST_F(CityTest, StartPoliceChaseDoesNothingInFreeRoamOrWithoutAPoliceCar) {
    ASSERT_TRUE(StartCity(false));
    city()->startPoliceChase();
    EXPECT_FALSE(city()->CanStartChasing);

    ASSERT_TRUE(StartCity(true));
    // The object is destroyed and a frame is run so that it is really gone. The log is cleared
    // after that, so the error found below can only come from the call under test.
    GameObject::Destroy(city()->PoliceChaseElements.get());
    host->StepFrames(1);
    host->log().Clear();
    city()->startPoliceChase();
    EXPECT_FALSE(city()->CanStartChasing);
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "no AI-driven car"));
}

TEST_F(CityTest, ABadCarIndexFallsBackToAValidCar) {
    Boot();
    // The index has to be stored before StartCity, which is when the car is chosen.
    PlayerPrefs::SetInt(ProfileKeys::PlayerVehicleID, 999);
    ASSERT_TRUE(StartCity(false));
    EXPECT_TRUE(city()->car_Controller);
    EXPECT_TRUE(host->log().Contains("Falling back to first available valid car"));
}

TEST_F(CityTest, LeavingTheMapReloadsTheCity) {
    ASSERT_TRUE(StartCity(false));
    // The reference turns false when the old handler is destroyed. Without that check the wait
    // below would end at once, since the old city also has a player.
    Ref<Gameplay_Handler> first(city());
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    // Off the edge of the ground, the car falls into the restart zone below the city.
    city()->currentPlayer->transform().SetPosition(Vec3(0, -6, 400));
    EXPECT_TRUE(host->RunUntil([&] { return !first && city() && city()->currentPlayer; }, 30));
}

// Off the outer road and across the grass, the car meets the barrier at the edge of the ground.
TEST_F(CityTest, TheBoundaryHoldsACarDrivenOffTheRoads) {
    ASSERT_TRUE(StartCity(false));
    Ref<Gameplay_Handler> first(city());
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    GameObject* car = city()->currentPlayer.get();
    // A heading of 90 degrees faces +X. From x = 175 at 25 m/s, four unhindered seconds would
    // carry the car to 275, far beyond the 200 allowed below.
    car->transform().SetPositionAndRotation(Vec3(175, 0.4f, -163), math::Euler(0, 90, 0));
    car->GetComponent<Rigidbody>()->SetVelocity(Vec3(25, 0, 0));
    host->StepSeconds(4);
    ASSERT_TRUE(first) << "the city was reloaded: the car left the map";
    const Vec3 p = car->transform().position();
    EXPECT_LT(p.x, 200.0f);
    // A car that had slipped past the edge would be falling, so the height is checked as well as
    // the distance.
    EXPECT_GT(p.y, -0.5f);
}

TEST_F(CityTest, TheQualityMonitorTrimsTheCityOnWeakMachinesAndRestoresItOnStrongOnes) {
    struct Case {
        double frameSeconds;
        bool highEnd;
    };
    // Fifty frames a second is below the city's targets and the lowest level can go no lower: a weak
    // machine. A machine holding the window's sixty climbs the levels.
    for (Case c : {Case{1.0 / 50, false}, Case{1.0 / 60, true}}) {
        SCOPED_TRACE(c.frameSeconds);
        // The quality level outlives a city, so it is reset here to keep the first case from
        // deciding where the second begins.
        QualitySettings::Reset();
        ASSERT_TRUE(StartCity(false));
        GameObject* decoration = host->FindAny("Decoration");
        ASSERT_NE(decoration, nullptr);
        // Steps the engine directly to set the frame length: about 400 frames of 1/50 s or 480 of
        // 1/60 s, eight seconds either way.
        for (int i = 0; i < static_cast<int>(8 / c.frameSeconds); ++i) host->engine().Step(c.frameSeconds);
        EXPECT_EQ(QualitySettings::GetQualityLevel() > 1, c.highEnd);
        EXPECT_EQ(decoration->activeSelf(), c.highEnd);
        // The weak machine gets the longer physics step, and so fewer of them each second.
        EXPECT_DOUBLE_EQ(Time::fixedDeltaTime(), c.highEnd ? 0.03 : 0.07);
    }
}
