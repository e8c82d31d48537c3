#include <gtest/gtest.h>

#include <cmath>

#include "missions/EnableReverbZone.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "props/HammerScript.h"
#include "props/MovingFloors.h"
#include "props/MovingPlatform.h"
#include "props/PickCoins.h"
#include "support/TaggedBodyTest.h"

using namespace platform;

namespace {

class PropsTest : public testing_support::TaggedBodyTest {
protected:
    GameObject* Coin(const Vec3& at) {
        GameObject* go = GameObject::Create("Coin");
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<SphereCollider>();
        s->isTrigger = true;
        s->radius = 1.4f;
        GameObject* popup = GameObject::Create("Reward", go);
        popup->SetActive(false);
        auto* pick = go->AddComponent<PickCoins>();
        pick->reward = popup;
        pick->mainObject = go;
        return go;
    }
};

TEST_F(PropsTest, ACoinPaysOnceForThePlayerAndIsGoneARealSecondLater) {
    PlayerPrefs::SetInt("TotalCash", 5);
    Ref<GameObject> coin(Coin(Vec3(0, 1, 0)));
    GameObject* other = Body("Untagged", Vec3(0, 1, 0));
    host.StepFrames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 5);
    GameObject::Destroy(other);

    // The car's hull and a second collider of it both overlap the coin in the same step.
    GameObject* car = Body("Player", Vec3(0, 1, 0));
    GameObject* bumper = GameObject::Create("Bumper", car);
    bumper->tag = "Player";
    bumper->AddComponent<BoxCollider>()->size = Vec3(1.8f, 0.4f, 0.4f);
    host.StepFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 15);
    EXPECT_TRUE(coin->transform().Find("Reward")->gameObject()->activeSelf());

    // Leaving and coming back before it is removed pays nothing more.
    car->transform().SetPosition(Vec3(0, 1, 10));
    host.StepFrames(2);
    car->transform().SetPosition(Vec3(0, 1, 0));
    host.StepFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 15);

    // Removal counts real time, so it happens with the game paused too.
    Time::SetTimeScale(0);
    host.StepSeconds(1.1);
    EXPECT_FALSE(coin);
    Time::SetTimeScale(1);
}

TEST_F(PropsTest, AMovingFloorVisitsItsStopsInOrderWaitingAtEach) {
    GameObject* go = GameObject::Create("Floor");
    auto* floor = go->AddComponent<MovingFloors>();
    floor->startPosition = Vec3(0, 0, 0);
    floor->midPosition = Vec3(0, 4, 0);
    floor->finalPosition = Vec3(8, 4, 0);
    go->transform().SetPosition(floor->startPosition);
    auto at = [&](int stop) { return floor->StopAt(go->transform().position()) == stop; };

    // Waits 3 s, sets up the leg, waits 1 s, then travels it in 2 s (speed 0.5).
    host.StepSeconds(3.9);
    EXPECT_TRUE(at(0));
    EXPECT_FALSE(floor->CanMove);
    host.StepSeconds(1.2);
    EXPECT_TRUE(floor->CanMove);
    EXPECT_EQ(floor->StopAt(go->transform().position()), -1);  // on its way
    host.StepSeconds(1.0);
    EXPECT_TRUE(at(1));
    // Each leg once: mid, then final, then back to the start.
    host.StepSeconds(6.0);
    EXPECT_TRUE(at(2));
    host.StepSeconds(6.0);
    EXPECT_TRUE(at(0));

    // Frozen game time: the floor stands still mid-leg.
    host.StepSeconds(4.5);
    Vec3 p = go->transform().position();
    EXPECT_EQ(floor->StopAt(p), -1);
    Time::SetTimeScale(0);
    host.StepSeconds(2);
    EXPECT_EQ(go->transform().position(), p);
    Time::SetTimeScale(1);
}

TEST_F(PropsTest, AFloorOffItsStopsWaitsWithoutMoving) {
    GameObject* go = GameObject::Create("Floor");
    auto* floor = go->AddComponent<MovingFloors>();
    floor->midPosition = Vec3(0, 4, 0);
    floor->finalPosition = Vec3(8, 4, 0);
    go->transform().SetPosition(Vec3(3, 3, 3));
    host.StepSeconds(10);
    EXPECT_EQ(go->transform().position(), Vec3(3, 3, 3));
    EXPECT_FALSE(floor->CanMove);
    // Put on a stop, it starts its cycle from there.
    go->transform().SetPosition(floor->midPosition);
    host.StepSeconds(6.5);
    EXPECT_EQ(floor->StopAt(go->transform().position()), 2);
}

TEST_F(PropsTest, AHammerSwingsLikeAPendulumAndSoundsOnlyNearItsAngles) {
    GameObject* go = GameObject::Create("Hammer");
    auto* hammer = go->AddComponent<HammerScript>();
    hammer->rotation = 50;
    hammer->angleForAudio_0 = hammer->SwingAt(math::kPi * 0.5f);  // the top of the swing
    hammer->angleForAudio_1 = hammer->SwingAt(-math::kPi * 0.5f);
    auto* aud = go->AddComponent<AudioSource>();
    aud->clip = AudioLibrary::Get("click");
    aud->playOnAwake = false;
    hammer->aud = aud;

    host.StepFrames(1);
    // One frame in: a tenth of the amplitude at most, about the world forward axis.
    Vec3 axis = glm::axis(go->transform().rotation());
    float angle = glm::degrees(glm::angle(go->transform().rotation()));
    EXPECT_LT(angle, 5.0f);
    if (angle > 0.01f) {
        EXPECT_NEAR(std::fabs(axis.z), 1.0f, 1e-3f);
    }

    int plays = 0;
    float widest = 0, quietestPlay = 90;
    for (int i = 0; i < 60 * 7; ++i) {
        host.StepFrames(1);
        float a = glm::degrees(glm::angle(go->transform().rotation()));
        widest = std::max(widest, a);
        if (aud->isPlaying()) {
            ++plays;
            quietestPlay = std::min(quietestPlay, a);
            aud->Stop();
        }
    }
    EXPECT_NEAR(widest, 50.0f, 0.5f);
    // Over a whole period it passes both ends; the sound comes only in frames right at an end.
    EXPECT_GE(plays, 2);
    EXPECT_GT(quietestPlay, 49.5f);
    EXPECT_TRUE(HammerScript::SameRotation(hammer->SwingAt(1.0f), hammer->SwingAt(1.0f + 1e-5f)));
    EXPECT_FALSE(HammerScript::SameRotation(hammer->SwingAt(1.0f), hammer->SwingAt(1.05f)));
}

}  // namespace

namespace {

class PlatformTest : public PropsTest {
protected:
    GameObject* Platform(const std::string& name, const Vec3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(6, 2, 6);
        go->AddComponent<MovingPlatform>();
        return go;
    }
    GameObject* Car(const Vec3& at) {
        GameObject* car = Body("Player", at);
        car->AddComponent<VehicleController>();
        return car;
    }
};

TEST_F(PlatformTest, TheCarRidesAPlatformUntilItLeavesThatVolume) {
    GameObject* a = Platform("PlatformA", Vec3(0, 0, 0));
    Platform("PlatformB", Vec3(0, 0, 6));
    GameObject* car = Car(Vec3(0, 0, -20));
    host.StepFrames(2);
    EXPECT_EQ(car->transform().parent(), nullptr);

    car->transform().SetPosition(Vec3(0, 0, 0));
    host.StepFrames(2);
    EXPECT_EQ(car->transform().parent(), &a->transform());
    // Through the overlap of both into the second one only: leaving the first detaches the car.
    car->transform().SetPosition(Vec3(0, 0, 2.5f));
    host.StepFrames(2);
    EXPECT_NE(car->transform().parent(), nullptr);
    car->transform().SetPosition(Vec3(0, 0, 8));
    host.StepFrames(2);
    EXPECT_EQ(car->transform().parent(), nullptr);

    // Other bodies never ride.
    GameObject* crate = Body("Untagged", Vec3(0, 0, 0));
    host.StepFrames(2);
    EXPECT_EQ(crate->transform().parent(), nullptr);
}

TEST_F(PlatformTest, AReverbZoneIsOnOnlyWhileTheCarIsInside) {
    GameObject* tunnel = GameObject::Create("Tunnel");
    auto* box = tunnel->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(10, 6, 30);
    GameObject* reverb = GameObject::Create("Reverb");
    tunnel->AddComponent<EnableReverbZone>()->ReverbZone = reverb;
    host.StepFrames(1);
    EXPECT_FALSE(reverb->activeSelf());
    GameObject* car = Car(Vec3(0, 0, 0));
    host.StepFrames(2);
    EXPECT_TRUE(reverb->activeSelf());
    car->transform().SetPosition(Vec3(0, 0, 40));
    host.StepFrames(2);
    EXPECT_FALSE(reverb->activeSelf());
}

}  // namespace
