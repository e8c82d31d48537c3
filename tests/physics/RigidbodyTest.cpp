/*
 * Runs small scenes through the real engine and compares what comes out with values that can be
 * worked out by hand: motion under forces, freezing, teleporting, fast impacts, drawn poses,
 * resting heights and listener calls. Each test, or each case of a looped one, starts its own
 * World before creating objects, so nothing carries over between them. Changes made through a body
 * or transform are mostly judged after the next step, because that is when the simulation acts on
 * them; a few checks read the result at once.
 */
#include "PhysicsFixture.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/physics/PhysicsWorld.h"

using namespace physics_test;

namespace {

GameObject* Ball(const char* name, const Vec3& p, float mass, float radius = 0.25f) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(p);
    g->AddComponent<SphereCollider>()->radius = radius;
    g->AddComponent<Rigidbody>()->SetMass(mass);
    return g;
}

// Freezing must clear the velocity immediately, before another step runs, and the body must then
// hold its exact position for 50 steps, hence the equality checks without tolerance.
TEST(RigidbodyTest, KinematicFreezeZeroesMotionAndDynamicFallsAgain) {
    World world(0.02);
    auto* rb = Ball("Ball", Vec3(0, 50, 0), 5)->GetComponent<Rigidbody>();
    world.Steps(1);
    rb->SetVelocity(Vec3(10, 5, 0));
    world.Steps(10);
    rb->SetKinematic(true);
    EXPECT_EQ(rb->velocity(), Vec3(0));
    Vec3 held = rb->transform().position();
    world.Steps(50);
    EXPECT_EQ(rb->transform().position(), held);
    EXPECT_EQ(rb->velocity(), Vec3(0));
    EXPECT_EQ(rb->angularVelocity(), Vec3(0));
    rb->AddForce(Vec3(0, 1000, 0), ForceMode::Impulse);  // ignored while frozen
    world.Steps(5);
    EXPECT_EQ(rb->transform().position(), held);
    rb->SetKinematic(false);
    // Half a second of free fall is about 1.2 m at 9.8 m/s², so the 1 m bound shows that gravity
    // acts again.
    world.Steps(25);
    EXPECT_LT(rb->transform().position().y, held.y - 1.0f);
    EXPECT_NEAR(rb->transform().position().x, held.x, 1e-4f);  // the old velocity did not come back

    // A respawn: frozen, moved by code, released in the same frame: it starts at rest where it was put.
    rb->SetVelocity(Vec3(5, 0, 0));
    world.Steps(2);
    rb->SetKinematic(true);
    rb->transform().SetPosition(Vec3(-40, 30, 0));
    rb->SetKinematic(false);
    // A leftover 5 m/s would move x by 0.1 m in this one step, far outside the tolerance, while
    // gravity lowers y by no more than about 0.004 m.
    world.Steps(1);
    EXPECT_NEAR(rb->transform().position().x, -40.0f, 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 30.0f, 0.01f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-5f);
}

TEST(RigidbodyTest, ForceModesScaleWithMassAsDocumented) {
    World world(0.02);
    GameObject* light = Ball("Light", Vec3(0, 10, 0), 1);
    GameObject* heavy = Ball("Heavy", Vec3(5, 10, 0), 100);
    for (GameObject* g : {light, heavy}) g->GetComponent<Rigidbody>()->useGravity = false;
    world.Steps(1);
    // With a push of 10, Acceleration gives 10 * 0.02 = 0.2 whatever the mass, Force divides that
    // by the mass (0.002 for 100), Impulse gives 10 / 100 = 0.1, and VelocityChange gives the full
    // 10.
    struct Case {
        ForceMode mode;
        float lightDv, heavyDv;  // after one fixed step of 0.02 s
    } cases[] = {
        {ForceMode::Acceleration, 0.2f, 0.2f},
        {ForceMode::Force, 0.2f, 0.002f},
        {ForceMode::Impulse, 10.0f, 0.1f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    for (auto& c : cases) {
        for (GameObject* g : {light, heavy}) {
            auto* rb = g->GetComponent<Rigidbody>();
            // Each mode starts from rest, otherwise the speed gained in the previous case would be
            // added to this one.
            rb->SetVelocity(Vec3(0));
            rb->AddForce(Vec3(0, 0, 10), c.mode);
        }
        world.Steps(1);
        EXPECT_NEAR(light->GetComponent<Rigidbody>()->velocity().z, c.lightDv, 1e-3f) << int(c.mode);
        // The tolerance is tighter here because the smallest expected change is only 0.002.
        EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->velocity().z, c.heavyDv, 1e-4f) << int(c.mode);
    }
}

TEST(RigidbodyTest, SubstepsStayAtMost120HzAndFastBodiesDoNotTunnel) {
    for (double dt : {0.02, 0.07, 1.0 / 120.0}) {
        World world(dt);
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition(Vec3(20, 0, 0));
        wall->AddComponent<BoxCollider>()->size = Vec3(0.1f, 10, 10);
        auto* rb = Ball("Bullet", Vec3(0, 0, 0), 1, 0.1f)->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->continuousCollision = true;
        world.Steps(1);
        // Together the two bounds demand substeps short enough but not needlessly many: a step of
        // 0.02 s is 2.4 times the limit of 1/120 s, so 3 or 4 substeps pass. The 1e-9 absorbs
        // rounding when the step equals the limit.
        EXPECT_LE(dt / Physics::lastSubstepCount(), Physics::kMaxSubstep + 1e-9);
        EXPECT_GT(dt / Physics::lastSubstepCount(), Physics::kMaxSubstep / 2);
        rb->SetVelocity(Vec3(300, 0, 0));  // 2.5 m per substep against a 0.1 m wall
        // Unhindered, the ball would be almost 150 m away by now, so staying below x = 20 means
        // the wall stopped it.
        world.Seconds(0.5);
        EXPECT_LT(rb->transform().position().x, 20.0f) << dt;
    }
}

TEST(RigidbodyTest, TeleportAndFrozenRotation) {
    World world(0.02);
    world.Ground();
    GameObject* g = Ball("Ball", Vec3(0, 0.25f, 0), 2);
    auto* rb = g->GetComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    world.Steps(2);
    // The push acts 0.75 m above the ball's centre, so it has both a turning and a linear part;
    // freezing rotation must drop only the first, and the ball still moves along z.
    rb->AddForceAtPosition(Vec3(0, 0, 50), Vec3(0, 1, 0), ForceMode::Impulse);  // would spin it
    world.Steps(10);
    EXPECT_EQ(rb->angularVelocity(), Vec3(0));
    EXPECT_GT(rb->velocity().z, 1.0f);
    g->transform().SetPosition(Vec3(100, 5, 100));  // moved by code: the body follows
    world.Steps(1);
    // The expected place includes the distance the body's own velocity carries it during the step.
    // The height check below needs it to start falling from the new place in that same step.
    EXPECT_NEAR(g->transform().position().x, 100.0f + rb->velocity().x * 0.02f, 0.05f);
    EXPECT_LT(g->transform().position().y, 5.0f);
}

}  // namespace

namespace {
TEST(RigidbodyTest, DrawMatrixPlacesMovingBodiesAndTheirChildrenBetweenSteps) {
    World world(0.02);
    GameObject* ball = Ball("Ball", Vec3(0, 10, 0), 1);
    GameObject* badge = GameObject::Create("Badge", ball);
    badge->transform().SetLocalPosition(Vec3(0, 1, 0));
    GameObject* still = GameObject::Create("Still");
    still->transform().SetPosition(Vec3(3, 0, 0));
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->useGravity = false;
    world.Steps(1);
    rb->SetVelocity(Vec3(10, 0, 0));
    world.Steps(1);            // x: 0 -> 0.2
    world.engine->Step(0.03);  // one more step (x 0.4) and half a step left over
    EXPECT_NEAR(Physics::InterpolationAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().x, 0.4f, 1e-4f);
    // Drawing blends the last two poses by the leftover fraction, 0.2 + 0.5 * (0.4 - 0.2) = 0.3,
    // while the transform itself stays at the simulated 0.4.
    EXPECT_NEAR(Physics::DrawMatrix(ball->transform())[3].x, 0.3f, 1e-4f);
    // The badge has no body of its own, so it has to take its parent's blended pose and add its
    // local offset: 10 + 1 = 11 in height.
    Mat4 child = Physics::DrawMatrix(badge->transform());
    EXPECT_NEAR(child[3].x, 0.3f, 1e-4f);
    EXPECT_NEAR(child[3].y, 11.0f, 1e-4f);
    EXPECT_NEAR(Physics::DrawMatrix(still->transform())[3].x, 3.0f, 1e-6f);
}
}  // namespace

namespace {
// A ball dropped on each kind of ground comes to rest on its surface, and a ray finds the same surface.
TEST(ColliderKindsTest, BallsRestOnEveryGroundKindAtItsSurface) {
    struct Case {
        const char* kind;
        std::function<void(GameObject*)> make;
        // The ground object stands at y = 2, so the box, centred on it and 1 m high, has its top
        // at 2.5, while the big box is lowered by its centre offset to end at 2.
        float surfaceY;  // at x = 2, z = 1
    } cases[] = {
        {"plane", [](GameObject* g) { g->AddComponent<PlaneCollider>(); }, 2.0f},
        {"box", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = Vec3(10, 1, 10); }, 2.5f},
        {"big box",
         [](GameObject* g) {
             auto* b = g->AddComponent<BoxCollider>();
             b->size = Vec3(400, 2, 400);
             b->center = Vec3(0, -1, 0);
         },
         2.0f},
        {"mesh",
         [](GameObject* g) {
             auto mesh = std::make_shared<Mesh>();
             mesh->vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
             // Both triangles are wound so that the cross product of their edges points up,
             // towards the falling ball.
             mesh->indices = {0, 2, 1, 0, 3, 2};
             g->AddComponent<MeshCollider>()->mesh = mesh;
         },
         2.0f},
        {"height field",  // a slope rising 0.5 m per metre along x
         [](GameObject* g) {
             auto* h = g->AddComponent<HeightFieldCollider>();
             h->width = h->depth = 21;
             h->spacing = 1;
             // Heights are stored row by row with x running fastest. Sample 10 has height 0 and
             // lies at the object's x, so x = 2 is sample 12: 0.5 * 2 + 2 = 3.
             for (int z = 0; z < 21; ++z)
                 for (int x = 0; x < 21; ++x) h->heights.push_back(0.5f * float(x - 10));
         },
         3.0f},
    };
    for (auto& c : cases) {
        World world(0.02);
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition(Vec3(0, 2, 0));
        c.make(ground);
        GameObject* ball = Ball("Ball", Vec3(2, 6, 1), 1, 0.5f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetFreezeRotation(true);  // no rolling down the slope
        rb->drag = 5;
        world.Seconds(3);
        // The first hit is the ball on top, the next the ground's surface.
        auto hits = Physics::RaycastAll(Vec3(2, 20, 1), Vec3(0, -1, 0), 50);
        // An assertion rather than an expectation, since the lines below index the first two hits.
        ASSERT_GE(hits.size(), 2u) << c.kind;
        EXPECT_EQ(hits[0].gameObject(), ball) << c.kind;
        EXPECT_EQ(hits[1].gameObject(), ground) << c.kind;
        EXPECT_NEAR(hits[1].point.y, c.surfaceY, 0.01f) << c.kind;
        float rest = c.surfaceY + 0.5f;
        // On a slope of 0.5 the ball touches sideways of its lowest point, so its centre is radius
        // / cos(angle) above the surface: 0.5 * sqrt(1 + 0.25), about 0.56 instead of 0.5.
        if (std::string(c.kind) == "height field")
            rest = c.surfaceY + 0.5f * std::sqrt(1.25f);  // touches the slope
        EXPECT_NEAR(ball->transform().position().y, rest, 0.08f) << c.kind;
    }
}
}  // namespace

namespace {
// Counts the world's calls; may take itself or another listener out from inside a call.
struct CountingListener : PhysicsStepListener {
    int substeps = 0, ends = 0;
    float substepTime = 0;
    PhysicsStepListener* removeOnSubstep = nullptr;
    void OnPhysicsSubstep(float dt) override {
        ++substeps;
        substepTime += dt;
        // The pointer stays set, so the removal is repeated on each later substep and must be
        // harmless for a listener already gone.
        if (removeOnSubstep) PhysicsWorld::Get().RemoveStepListener(removeOnSubstep);
    }
    void OnPhysicsStepEnd(float) override { ++ends; }
};
}  // namespace

TEST(StepListenerTest, CalledEverySubstepAndOnceAfterTheStepAndSafeToRemoveMidStep) {
    World world(0.07);
    CountingListener a, b;
    PhysicsWorld::Get().AddStepListener(&a);
    PhysicsWorld::Get().AddStepListener(&b);
    PhysicsWorld::Get().AddStepListener(&a);  // twice is once
    world.Steps(2);
    // Both steps have the same length and hence the same substep count, so the latest count times
    // two is the total. Had the second registration of a counted, this and the summed time of 2 *
    // 0.07 would double.
    EXPECT_EQ(a.substeps, 2 * Physics::lastSubstepCount());
    EXPECT_NEAR(a.substepTime, 0.14f, 1e-5f);
    EXPECT_EQ(a.ends, 2);
    a.removeOnSubstep = &b;  // b goes during a's first substep: it hears nothing more
    world.Steps(1);
    // The total from the first two steps is unchanged, so b misses even the substep in which a
    // removed it, as well as that step's end call.
    EXPECT_EQ(b.substeps, 2 * Physics::lastSubstepCount());
    EXPECT_EQ(b.ends, 2);
    PhysicsWorld::Get().RemoveStepListener(&a);
    world.Steps(1);
    // Two steps, then the one that removed b, make three; the step after a's own removal adds
    // nothing.
    EXPECT_EQ(a.ends, 3);
}
