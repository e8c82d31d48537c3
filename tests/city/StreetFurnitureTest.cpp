/*
 * Tries the breakable and short-lived street props in a bare engine world, without the city. A
 * Street supplies the ground and a rolling car, and the car's tag decides whether a hit counts.
 * The tests place a prop in its path, step time past the hit and look at the prop's state. Several
 * also set the time scale to zero, to show that the timers count game time and not frames.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Meshes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBlueprint.h"
#include "props/AutoDestroy.h"
#include "props/Breakable_Trash.h"
#include "props/CollisionSoundPlay.h"
#include "props/DestroyAfterTime.h"
#include "support/GameHost.h"

using namespace platform;

namespace {
// Dead objects may still be in the engine's list, so only living ones are counted. Each match adds
// one, since a true comparison converts to 1.
int CountNamed(Engine& engine, const std::string& name) {
    int n = 0;
    for (auto& o : engine.AllObjects()) n += o->IsAlive() && o->name == name;
    return n;
}

// A bare world: ground, and a car of the given tag rolling at 30 km/h towards +Z from the origin.
struct Street {
    // The host must stay the first member: it is built before the constructor body creates objects
    // in its engine, and it is destroyed last.
    testing_support::GameHost host{testing_support::GameHost::EngineOnly()};
    GameObject* car = nullptr;
    explicit Street(const char* tag) {
        GameObject* ground = GameObject::Create("Ground");
        auto* box = ground->AddComponent<BoxCollider>();
        box->size = Vec3(400, 2, 400);
        // The box is 2 high and centred at -1, which puts its top face at y = 0, the level the
        // props stand on.
        box->center = Vec3(0, -1, 0);
        VehicleBlueprint bp;
        bp.tag = tag;
        car = bp.Build();
        // The hit comes from the car's body collider, on its own child: tag it as the game does.
        for (auto* c : car->GetComponentsInChildren<Collider>()) c->gameObject()->tag = tag;
        host.StepFrames(2);
        // 30 km/h is 8.33 m/s, so a prop at z = 6 is met in well under a second. The waits in the
        // tests count on that.
        car->GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 30 / 3.6f));
    }
};

// A bin that also carries a switched-off box (a designer's spare): the restore must not turn that on.
Breakable_Trash* Bin(const Vec3& at) {
    GameObject* go = GameObject::Create("Breakable_Trash");
    // The capsule is 1 high and centred on the object, so raising it by half rests its foot on the
    // given point.
    go->transform().SetPosition(at + Vec3(0, 0.5f, 0));
    go->AddComponent<MeshRenderer>()->mesh = meshes::Cylinder(0.35f, 1.0f, 8);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->radius = 0.35f;
    capsule->height = 1.0f;
    go->AddComponent<BoxCollider>()->SetEnabled(false);
    auto* bin = go->AddComponent<Breakable_Trash>();
    // The broken version is made by a function, and its name is what CountNamed looks for to tell
    // how many times the bin broke.
    bin->breakable_Trash = [] { return GameObject::Create("BrokenBin"); };
    return bin;
}
}  // namespace

TEST(StreetFurnitureTest, ABinBreaksOnceForTheCarAndComesBackWithItsOwnCollider) {
    Street street("Player");
    Breakable_Trash* bin = Bin(Vec3(0, 0, 6));
    auto* capsule = bin->gameObject()->GetComponent<CapsuleCollider>();
    auto* spare = bin->gameObject()->GetComponent<BoxCollider>();
    // Two seconds leave the car time to touch the bin with more than one collider, yet a single
    // broken bin must result.
    street.host.StepSeconds(2);
    EXPECT_TRUE(bin->broken());
    EXPECT_EQ(CountNamed(street.host.engine(), "BrokenBin"), 1);
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FALSE(bin->gameObject()->GetComponent<MeshRenderer>()->enabled());
    // Paused, the twenty seconds do not run.
    Time::SetTimeScale(0);
    street.host.StepSeconds(25);
    EXPECT_TRUE(bin->broken());
    Time::SetTimeScale(1);
    // The hit came more than a second before the pause, so twenty further seconds of running time
    // carry the total past the bin's twenty.
    street.host.StepSeconds(20);
    EXPECT_FALSE(bin->broken());
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(spare->enabled());
    EXPECT_TRUE(bin->gameObject()->GetComponent<MeshRenderer>()->enabled());
}

TEST(StreetFurnitureTest, TrafficBreaksNothing) {
    // The tag is what sets this car apart from the one that breaks the bin above, as speed and
    // path are the same.
    Street street("Traffic");
    Breakable_Trash* bin = Bin(Vec3(0, 0, 6));
    auto* sign = GameObject::Create("Sign");
    sign->transform().SetPosition(Vec3(3, 0.5f, 0));
    sign->AddComponent<BoxCollider>();
    sign->AddComponent<CollisionSoundPlay>();
    street.host.StepSeconds(3);
    EXPECT_FALSE(bin->broken());
    EXPECT_EQ(CountNamed(street.host.engine(), "BrokenBin"), 0);
}

TEST(StreetFurnitureTest, KnockedFurnitureGoesSevenSecondsAfterTheHit) {
    Street street("Player");
    GameObject* hydrant = GameObject::Create("Hydrant");
    hydrant->transform().SetPosition(Vec3(0, 0.4f, 6));
    hydrant->AddComponent<BoxCollider>()->size = Vec3(0.4f, 0.8f, 0.4f);
    hydrant->AddComponent<Rigidbody>()->SetMass(60);
    hydrant->AddComponent<CollisionSoundPlay>();
    // The hit comes within the first second, so the seven seconds end before the eighth: still
    // there at five, gone at nine.
    street.host.StepSeconds(5);
    EXPECT_TRUE(hydrant->activeSelf());
    street.host.StepSeconds(4);
    EXPECT_FALSE(hydrant->activeSelf());
    EXPECT_TRUE(hydrant->IsAlive());  // switched off, not destroyed
}

TEST(StreetFurnitureTest, ShortLivedEffectsGoAfterTheirTimeAndWaitWhilePaused) {
    testing_support::GameHost host(testing_support::GameHost::EngineOnly());
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> spark(GameObject::Create("Spark"));
    auto* life = spark->AddComponent<AutoDestroy>();
    Ref<GameObject> debris(GameObject::Create("Debris"));
    debris->AddComponent<DestroyAfterTime>();
    // Exactly half a second is not past the life span; the next frame is.
    for (int i = 0; i < 4; ++i) host.engine().Step(0.125);
    // An eighth of a second is exact in binary, so four steps add up to 0.5 with no rounding. The
    // fifth makes 0.625 and passes the limit.
    EXPECT_FLOAT_EQ(life->time, 0.5f);
    EXPECT_TRUE(spark);
    host.engine().Step(0.125);
    EXPECT_FALSE(spark);
    Time::SetTimeScale(0);
    host.StepSeconds(10);
    EXPECT_TRUE(debris);
    Time::SetTimeScale(1);
    // The ten paused seconds must not count. Only the 0.625 already run and these 5.5 do, about
    // 6.1 in all.
    host.StepSeconds(5.5);
    EXPECT_FALSE(debris);
}
