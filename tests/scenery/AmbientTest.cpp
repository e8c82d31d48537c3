/*
 * Runs the ambient scenery components on bare objects and checks what they leave behind:
 * rotations, positions, active flags, playing sounds, texture offsets and created objects. The
 * tests build their objects, step the host's clock and then read the results, since the components
 * do this work while frames run. Zone tests add a component to a trigger box from ZoneAt, start a
 * tagged body outside it, and use MoveTo to jump the body in or out so that the physics sees an
 * entry or an exit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenery/City_Optimisation.h"
#include "scenery/ContinuousRotation.h"
#include "scenery/CraneRotate.h"
#include "scenery/EnvironmentLoader.h"
#include "scenery/Movement.h"
#include "scenery/PlayAudio.h"
#include "scenery/Scroll_Texture.h"
#include "scenery/SkyRotate.h"
#include "scenery/WindRotate.h"
#include "support/TaggedBodyTest.h"

using namespace platform;

namespace {

class AmbientTest : public testing_support::TaggedBodyTest {
protected:
    AmbientTest() { host.engine().SetFramesDrawn(true); }  // the turning pieces as a window shows them
    GameObject* ZoneAt(const Vec3& at, const Vec3& size) {
        GameObject* go = GameObject::Create("Zone");
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return go;
    }
    // Jumps the body straight to the place without crossing what lies between, then runs three
    // frames so the physics can report the zones entered and left before the caller checks.
    void MoveTo(GameObject* body, const Vec3& at) {
        body->transform().SetPosition(at);
        host.StepFrames(3);
    }
};

// The axis a rotation turns about, in the object's own frame before it turned.
Vec3 AxisOf(const Quat& q) {
    // glm gives (0, 0, 1) for a rotation that turns nothing, so a still object would pass for a
    // turn about z. The caller therefore has to check w before it trusts the axis.
    return glm::normalize(glm::axis(q));
}

TEST_F(AmbientTest, ContinuousRotationTurnsAboutTheFirstSetFlagOnly) {
    struct Case {
        bool x, y, z;
        Vec3 axis;  // zero: no turn
    };
    // The flags rank x, then y, then z: x and z together turn about x, y and z together about y,
    // and z counts when it is alone.
    const Case cases[] = {
        {true, false, true, {1, 0, 0}}, {false, true, true, {0, 1, 0}},   {false, false, true, {0, 0, 1}},
        {true, true, true, {1, 0, 0}},  {false, false, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << c.y << c.z);
        GameObject* go = GameObject::Create("Spinner");
        auto* spin = go->AddComponent<ContinuousRotation>();
        spin->speed = 45;
        spin->x = c.x, spin->y = c.y, spin->z = c.z;
        host.StepSeconds(0.5);
        const Quat q = go->transform().localRotation();
        // A quaternion and its negative are the same rotation, so no turn means w at 1 or -1.
        if (glm::length(c.axis) == 0) {
            EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-5f);
        } else {
            // The bound of 0.9999 asks for a turn of more than about 1.6 degrees.
            EXPECT_LT(std::fabs(q.w), 0.9999f);  // it did turn
            EXPECT_NEAR(std::fabs(glm::dot(AxisOf(q), c.axis)), 1.0f, 1e-4f);
        }
        GameObject::Destroy(go);
        host.StepFrames(1);
    }
}

TEST_F(AmbientTest, CraneSkyAndWindTurnAboutTheirAxesAndMovementDrifts) {
    GameObject* crane = GameObject::Create("Crane");
    crane->AddComponent<CraneRotate>()->speed = 20;
    GameObject* sky = GameObject::Create("Sky");
    sky->AddComponent<SkyRotate>()->speed = -10;
    GameObject* rotor = GameObject::Create("Rotor");
    rotor->AddComponent<WindRotate>();
    GameObject* blimp = GameObject::Create("Blimp");
    blimp->transform().SetPosition(Vec3(5, 50, 0));
    blimp->AddComponent<Movement>()->movementVector = Vec3(1, 0, -2);
    host.StepSeconds(1);
    // Expected angles and positions come from the clock as it really stands after stepping, not
    // from the one second asked for.
    const double t = host.gameTime();
    struct Case {
        GameObject* go;
        Vec3 axis;
        float degreesPerSecond;
    };
    // The rotor's speed is never set here, so its 200 degrees a second is the component's own
    // default.
    for (const Case& c :
         {Case{crane, {0, 1, 0}, 20}, Case{sky, {0, 0, 1}, -10}, Case{rotor, {1, 0, 0}, 200}}) {
        SCOPED_TRACE(c.go->name);
        const Quat expected = glm::angleAxis(float(c.degreesPerSecond * t) * math::kDeg2Rad, c.axis);
        // The tolerance allows about 1.6 degrees of error. At 200 degrees a second, the rotor
        // would fail if it lagged by 0.01 s, which is 2 degrees.
        EXPECT_NEAR(std::fabs(glm::dot(c.go->transform().localRotation(), expected)), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(glm::length(blimp->transform().position() - (Vec3(5, 50, 0) + Vec3(1, 0, -2) * float(t))), 0,
                1e-3f);
}

TEST_F(AmbientTest, LeavingOneZoneHidesTheBlockThoughAnotherStillHoldsTheCar) {
    GameObject* block = GameObject::Create("CityBlock");
    block->SetActive(false);
    // Both zones switch the same block and overlap: along z the first spans -20 to 20 and the
    // second 10 to 50. So 15 is in both and 40 in the second alone.
    for (const Vec3& at : {Vec3(0, 0, 0), Vec3(0, 0, 30)}) {
        auto* zone = ZoneAt(at, Vec3(20, 10, 40))->AddComponent<City_Optimisation>();
        zone->CityBlock = block;
    }
    // This body stays in the first zone for the rest of the test, so the later results also show
    // that it doesn't keep the block visible.
    GameObject* other = Body("Untagged", Vec3(0, 0, -100));
    MoveTo(other, Vec3(0, 0, 0));
    EXPECT_FALSE(block->activeSelf());  // only the player's car counts

    GameObject* car = Body("Player", Vec3(0, 0, -100));
    MoveTo(car, Vec3(0, 0, 15));  // inside both zones
    EXPECT_TRUE(block->activeSelf());
    MoveTo(car, Vec3(0, 0, 40));  // out of the first, still in the second
    EXPECT_FALSE(block->activeSelf());
    // The car has to leave the second zone and come back, because a fresh entry is what shows the
    // block again; staying inside didn't.
    MoveTo(car, Vec3(0, 0, 200));
    MoveTo(car, Vec3(0, 0, 40));
    EXPECT_TRUE(block->activeSelf());
}

TEST_F(AmbientTest, AZoneSoundPlaysFromTheStartInsideAndStopsOutside) {
    GameObject* go = ZoneAt(Vec3(0), Vec3(10, 10, 10));
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioLibrary::Get("music_drive");
    source->loop = true;
    // Nothing but the zone may start the sound, or the checks before the car arrives would mean
    // nothing.
    source->playOnAwake = false;
    go->AddComponent<PlayAudio>()->aud = source;

    GameObject* other = Body("Untagged", Vec3(0, 0, -50));
    MoveTo(other, Vec3(0));
    EXPECT_FALSE(source->isPlaying());
    GameObject* car = Body("Player", Vec3(0, 0, -50));
    MoveTo(car, Vec3(0));
    EXPECT_TRUE(source->isPlaying());
    // A second of playing puts the position well past 0.2 s, so the last check can tell a restart
    // from a resume. The limit isn't zero because MoveTo runs three frames after the entry.
    host.StepSeconds(1);
    MoveTo(car, Vec3(0, 0, 50));
    EXPECT_FALSE(source->isPlaying());
    MoveTo(car, Vec3(0));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.2);  // from the start again
}

TEST_F(AmbientTest, ScrollTextureFollowsTheGameClock) {
    auto material = std::make_shared<Material>("Water");
    auto* scroll = GameObject::Create("Water")->AddComponent<Scroll_Texture>();
    scroll->material = material;
    // Scroll_X keeps its default, which the check on x below expects to be 0.1 per second. After
    // two seconds the offset is about (0.2, 0.5).
    scroll->Scroll_Y = 0.25f;
    EXPECT_EQ(Scroll_Texture::instance, scroll);
    host.StepSeconds(2);
    const Vec2 offset = material->GetTextureOffset("_MainTex");
    const float t = float(Time::time());
    // Set at the last physics step of the frame, a fraction of a frame behind the clock.
    EXPECT_NEAR(offset.x, 0.1f * t, 0.01f);
    EXPECT_NEAR(offset.y, 0.25f * t, 0.01f);
    // Guards against a clock that stood still, where offsets of zero would satisfy both checks
    // above.
    EXPECT_GT(offset.y, 0.4f);
}

TEST_F(AmbientTest, EnvironmentLoaderCreatesOnlyAStoredSceneObject) {
    Resources::Register("Test/Hills", [] { return GameObject::Create("Hills"); });
    // A registered path whose maker returns null, unlike Test/Missing, which isn't registered at
    // all.
    Resources::Register("Test/Nothing", [] { return static_cast<GameObject*>(nullptr); });
    for (const char* path : {"Test/Hills", "Test/Nothing", "Test/Missing"})
        GameObject::Create("Loader")->AddComponent<EnvironmentLoader>()->environmentPath = path;
    // Counted after the loaders exist but before a frame runs, so the loaders themselves don't
    // show up in the difference.
    const size_t before = host.engine().AllObjects().size();
    host.StepFrames(2);
    // One copy of the stored object and nothing for the empty or missing ones.
    EXPECT_EQ(host.engine().AllObjects().size(), before + 1);
    EXPECT_NE(host.Find("Hills"), nullptr);
}

}  // namespace
