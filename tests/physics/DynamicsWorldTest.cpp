// The engine's Bullet world (its own island walk, solver short cuts, predictive-contact check and
// broadphase) beside Bullet's stock world on the same scenes, compared to the bit after every substep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BodyIntegrator.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/ImpulseSolver.h"
#include "platform/physics/Lanes.h"

namespace {
using platform::physics_detail::BodyIntegrator;
using platform::physics_detail::Broadphase;
using platform::physics_detail::DynamicsWorld;
using platform::physics_detail::ImpulseSolver;

constexpr btScalar kSubstep = btScalar(1) / btScalar(150);

template <class World, class Solver, class Pairs>
struct Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    Pairs broadphase;
    Solver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(60, 0.5f, 60)};
    btBoxShape pieceShape{btVector3(1, 1, 1)};
    btBoxShape platformShape{btVector3(3, 0.25f, 3)};
    btBoxShape crateShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ballShape{0.3f};
    btConvexHullShape hullShape;  // a box as the engine bakes a car's lone box collider
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    Bullet() {
        for (int i = 0; i < 8; ++i)
            hullShape.addPoint(btVector3(i & 1 ? 0.9f : -0.9f, i & 2 ? 0.3f : -0.3f, i & 4 ? 0.45f : -0.45f),
                               false);
        hullShape.setMargin(0.01f);
        hullShape.recalcLocalAabb();
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
        world.setForceUpdateAllAabbs(false);
        AddStatic(groundShape, btVector3(0, -0.5f, 0), btQuaternion::getIdentity());
    }
    ~Bullet() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics)
            if (s->getBroadphaseHandle()) world.removeCollisionObject(s.get());
    }
    void AddStatic(btCollisionShape& shape, const btVector3& at, const btQuaternion& q) {
        statics.push_back(std::make_unique<btCollisionObject>());
        statics.back()->setCollisionShape(&shape);
        statics.back()->setWorldTransform(btTransform(q, at));
        statics.back()->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        statics.back()->setActivationState(ISLAND_SLEEPING);  // as the engine adds its scenery
        world.addCollisionObject(statics.back().get());
    }
    btRigidBody* AddBody(btCollisionShape& shape, btScalar mass, const btTransform& t,
                         bool extraDamping = false) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = t;
        info.m_additionalDamping = extraDamping;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        return bodies.back().get();
    }
    btRigidBody* AddDynamic(btCollisionShape& shape, const btVector3& at, bool gravity = true) {
        btRigidBody* b = AddBody(shape, 20, btTransform(btQuaternion::getIdentity(), at));
        if (!gravity) b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        world.addRigidBody(b);
        return b;
    }
    int pairs() { return broadphase.getOverlappingPairCache()->getNumOverlappingPairs(); }
};

// Far static pieces around the ground, a kinematic platform sliding back and forth (mass zero, so
// Bullet also counts it as static), and dynamic bodies that land, rest, fall asleep, ride the platform,
// fly free under a push, touch each other, and one fast enough to be swept.
template <class World, class Solver, class Pairs>
struct Course : Bullet<World, Solver, Pairs> {
    btTransform platformStart{btQuaternion::getIdentity(), btVector3(-10, 2, -10)};
    Course() {
        for (int i = 0; i < 24; ++i)
            this->AddStatic(this->pieceShape, btVector3(float(i % 6) * 9 - 25, 1, float(i / 6) * 9 + 15),
                            btQuaternion(btVector3(0, 1, 0), float(i) * 0.3f));
        this->AddStatic(this->pieceShape, btVector3(8, 0.2f, 0),
                        btQuaternion(btVector3(0, 0, 1), 0.4f));                       // a ramp
        btRigidBody* platform = this->AddBody(this->platformShape, 0, platformStart);  // [0]
        platform->setCollisionFlags(platform->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        platform->setActivationState(DISABLE_DEACTIVATION);
        this->world.addRigidBody(platform);
        this->AddDynamic(this->crateShape, btVector3(-10, 3, -10));    // [1] rides the platform
        this->AddDynamic(this->crateShape, btVector3(0, 4, 0));        // [2] lands, rests, sleeps
        this->AddDynamic(this->crateShape, btVector3(0.3f, 6, 0.2f));  // [3] lands on the one above
        this->AddDynamic(this->ballShape, btVector3(6, 3, 0))
            ->setLinearVelocity(btVector3(4, 0, 0));                                      // [4] ramp
        btRigidBody* flyer = this->AddDynamic(this->crateShape, btVector3(20, 30, -20));  // [5] never touches
        flyer->setActivationState(DISABLE_DEACTIVATION);
        flyer->setAngularVelocity(btVector3(1, 2, 3));
        btRigidBody* bullet = this->AddDynamic(this->ballShape, btVector3(-25, 1.2f, 0));  // [6] swept
        bullet->setLinearVelocity(btVector3(0, -2, 600));  // 4 m a substep, the piece is 2 m thick
        bullet->setCcdMotionThreshold(0.05f);
        bullet->setCcdSweptSphereRadius(0.2f);
        // [7] a hull tumbling along a row of tilted pieces: near them before it strikes one
        btRigidBody* hull = this->AddDynamic(this->hullShape, btVector3(-31, 2.6f, 16.2f));
        hull->setLinearVelocity(btVector3(7, 1, -0.4f));
        hull->setAngularVelocity(btVector3(0.5f, 3, 1));
        hull->setDamping(0.05f, 0.1f);
        // [8] a crate sliding to rest with Bullet's extra damping at low speeds
        btRigidBody* slow = this->AddBody(
            this->crateShape, 20, btTransform(btQuaternion::getIdentity(), btVector3(3, 0.6f, -6)), true);
        slow->setDamping(0.2f, 0.2f);
        slow->setLinearVelocity(btVector3(0.3f, 0, 0.2f));
        slow->setAngularVelocity(btVector3(0, 0.15f, 0));
        this->world.addRigidBody(slow);
    }
    void Substep(int i) {
        btRigidBody* platform = this->bodies[0].get();
        btTransform t = platformStart;
        t.getOrigin() += btVector3(std::sin(float(i) * 0.002f) * 6, 0, 0);
        platform->setWorldTransform(t);
        this->world.updateSingleAabb(platform);
        // Taking a piece out moves the world's last object (a body) into its slot.
        if (i == 300) this->world.removeCollisionObject(this->statics[3].get());
        if (i == 600) this->world.addCollisionObject(this->statics[3].get());
        this->bodies[5]->applyCentralForce(btVector3(30, 150, 0));
        this->bodies[5]->applyTorque(btVector3(0, 4, 1));
        this->world.stepSimulation(kSubstep, 0, kSubstep);
    }
};

// High above the ground, far from each other: a crate falling until it lands, one floating still
// until it falls asleep and is woken by a push, and one spun and pushed the whole time. Until the crate
// nears the ground the world has no pair at all.
template <class World, class Solver, class Pairs>
struct Sky : Bullet<World, Solver, Pairs> {
    Sky() {
        this->AddDynamic(this->crateShape, btVector3(0, 40, 0));          // [0] falls and lands
        this->AddDynamic(this->crateShape, btVector3(10, 20, 0), false);  // [1] floats, sleeps
        btRigidBody* spun = this->AddDynamic(this->ballShape, btVector3(-10, 20, 0), false);  // [2]
        spun->setActivationState(DISABLE_DEACTIVATION);
        spun->setAngularVelocity(btVector3(3, -1, 2));
        // [3] a long box tumbling about no axis of its own, so its inertia gives a gyroscopic term
        btRigidBody* bar = this->AddDynamic(this->platformShape, btVector3(0, 25, 12), false);
        bar->setActivationState(DISABLE_DEACTIVATION);
        bar->setAngularVelocity(btVector3(2, 0.5f, -1.5f));
        bar->setDamping(0.1f, 0.3f);
        // [4] a kinematic ledge the falling crate lands on, until it slides away and the crate falls on
        btRigidBody* ledge = this->AddBody(this->platformShape, 0, Ledge(0));
        ledge->setCollisionFlags(ledge->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        ledge->setActivationState(DISABLE_DEACTIVATION);
        this->world.addRigidBody(ledge);
        // [5] a crate brought down to hover a few centimetres over the ground, its bounds over the
        // ground's but not touching, until it is sent up and away
        btRigidBody* hover = this->AddDynamic(this->crateShape, btVector3(-20, 15, -20), false);
        hover->setActivationState(DISABLE_DEACTIVATION);
        hover->setLinearVelocity(btVector3(0.5f, 0, 0));
        hover->setAngularVelocity(btVector3(0, 0.4f, 0));
    }
    static btTransform Ledge(int i) {
        return btTransform(btQuaternion::getIdentity(),
                           btVector3(i < 250 ? 0 : float(i - 250) * 0.1f, 30, 0));
    }
    void Substep(int i) {
        this->bodies[4]->setWorldTransform(Ledge(i));
        this->world.updateSingleAabb(this->bodies[4].get());
        if (i == 100) {
            this->bodies[5]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(-20, 0.56f, -20)));
            this->world.updateSingleAabb(this->bodies[5].get());
        }
        if (i == 180) this->bodies[5]->applyCentralImpulse(btVector3(0, 60, 0));
        if (i == 600) {
            this->bodies[1]->activate();
            this->bodies[1]->applyCentralImpulse(btVector3(0, 0, 5));
        }
        this->bodies[2]->applyCentralForce(btVector3(5, 0, 1));
        this->bodies[2]->applyTorque(btVector3(0.1f, 0, 0.2f));
        this->bodies[3]->applyTorque(btVector3(0, 3, 0));
        if (i == 400) this->bodies[3]->setDamping(0.1f, 0.05f);
        // A different substep length late on: the damping factors are raised for it anew.
        const btScalar h = i < 700 ? kSubstep : btScalar(1) / btScalar(200);
        this->world.stepSimulation(h, 0, h);
    }
};

// Every bit of a transform's rows and origin.
std::string State(const btTransform& t) {
    std::string out;
    for (int r = 0; r < 3; ++r)
        out.append(reinterpret_cast<const char*>(&t.getBasis()[r].x()), 3 * sizeof(btScalar));
    out.append(reinterpret_cast<const char*>(&t.getOrigin().x()), 3 * sizeof(btScalar));
    return out;
}

// Every bit of what a body carries from one substep to the next.
std::string State(const btRigidBody& b) {
    std::string out;
    auto put = [&out](const btVector3& v) {
        out.append(reinterpret_cast<const char*>(&v.x()), 3 * sizeof(btScalar));
    };
    const btTransform& t = b.getWorldTransform();
    for (int r = 0; r < 3; ++r) put(t.getBasis()[r]);
    put(t.getOrigin());
    put(b.getLinearVelocity());
    put(b.getAngularVelocity());
    const btTransform& p = b.getInterpolationWorldTransform();
    for (int r = 0; r < 3; ++r) put(p.getBasis()[r]);
    put(p.getOrigin());
    put(b.getInterpolationLinearVelocity());
    put(b.getInterpolationAngularVelocity());
    for (int r = 0; r < 3; ++r) put(b.getInvInertiaTensorWorld()[r]);
    const int state[3] = {b.getActivationState(), b.getIslandTag(), b.getCompanionId()};
    out.append(reinterpret_cast<const char*>(state), sizeof state);
    const btScalar sleep[2] = {b.getDeactivationTime(), b.getHitFraction()};
    out.append(reinterpret_cast<const char*>(sleep), sizeof sleep);
    return out;
}

// Steps both for n substeps, stopping at the first body whose state differs; `seen` looks at the stock
// world after each substep.
template <class Stock, class Ours, class Seen>
void ExpectSameSteps(Stock& stock, Ours& ours, int n, Seen seen) {
    for (int i = 0; i < n; ++i) {
        stock.Substep(i);
        ours.Substep(i);
        for (size_t b = 0; b < stock.bodies.size(); ++b)
            ASSERT_EQ(State(*stock.bodies[b]), State(*ours.bodies[b])) << "body " << b << " at substep " << i;
        ASSERT_EQ(stock.pairs(), ours.pairs()) << "at substep " << i;
        seen(stock);
    }
}

TEST(DynamicsWorldTest, StepsACourseOfBodiesToTheSameBitsAsBulletsOwnWorld) {
    auto stock = std::make_unique<
        Course<btDiscreteDynamicsWorld, btSequentialImpulseConstraintSolver, btDbvtBroadphase>>();
    auto ours = std::make_unique<Course<DynamicsWorld, ImpulseSolver, Broadphase>>();
    bool slept = false, rode = false;
    int hullNear = 0, hullStruck = 0;  // substeps with the hull's manifold against a piece empty, or not
    ExpectSameSteps(*stock, *ours, 900, [&](auto& s) {
        slept = slept || s.bodies[2]->getActivationState() == ISLAND_SLEEPING;
        rode = rode || s.bodies[1]->getLinearVelocity().x() > 0.5f;
        for (int m = 0; m < s.dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* man = s.dispatcher.getManifoldByIndexInternal(m);
            const btCollisionObject* other = man->getBody0() == s.bodies[7].get()   ? man->getBody1()
                                             : man->getBody1() == s.bodies[7].get() ? man->getBody0()
                                                                                    : nullptr;
            if (other && other->getCollisionShape() == &s.pieceShape)
                (man->getNumContacts() ? hullStruck : hullNear) += 1;
        }
    });
    // The scene reached what it is there for.
    EXPECT_TRUE(slept) << "a crate fell asleep";
    EXPECT_TRUE(rode) << "a crate rode the platform";
    EXPECT_LT(stock->bodies[6]->getWorldTransform().getOrigin().z(), 14)
        << "the fast ball was swept into a piece";
    EXPECT_GT(hullNear, 10) << "the hull's bounds met a piece it did not touch";
    EXPECT_GT(hullStruck, 10) << "and it struck one";
}

TEST(DynamicsWorldTest, StepsBodiesWithNothingNearToTheSameBitsAsBulletsOwnWorld) {
    auto stock = std::make_unique<
        Sky<btDiscreteDynamicsWorld, btSequentialImpulseConstraintSolver, btDbvtBroadphase>>();
    auto ours = std::make_unique<Sky<DynamicsWorld, ImpulseSolver, Broadphase>>();
    int alone = 0, touching = 0, ledge = 0, aloneAfterLedge = 0, near = 0;
    bool slept = false;
    ExpectSameSteps(*stock, *ours, 900, [&](auto& s) {
        (s.pairs() == 0 ? alone : touching) += 1;
        if (s.pairs() == 0 && ledge > 0) ++aloneAfterLedge;
        slept = slept || s.bodies[1]->getActivationState() == ISLAND_SLEEPING;
        int points = 0;
        for (int m = 0; m < s.dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* man = s.dispatcher.getManifoldByIndexInternal(m);
            points += man->getNumContacts();
            if (man->getNumContacts() &&
                (man->getBody0() == s.bodies[4].get() || man->getBody1() == s.bodies[4].get()))
                ++ledge;
        }
        if (s.pairs() > 0 && points == 0) ++near;
    });
    EXPECT_GT(alone, 100) << "substeps with no pair at all";
    EXPECT_GT(touching, 100) << "and with the crate on the ground";
    EXPECT_GT(ledge, 20) << "the crate lay on the kinematic ledge";
    EXPECT_GT(aloneAfterLedge, 50) << "and fell clear of it";
    EXPECT_GT(near, 50) << "substeps with pairs but no contact point";
    EXPECT_TRUE(slept) << "the floating crate fell asleep";
    EXPECT_TRUE(stock->bodies[1]->isActive()) << "and woke at the push";
}

// The integrator's pieces beside Bullet's own on single bodies, for spins Bullet treats apart: none, a
// tiny one (its series), one past its quarter-turn limit, negative zeros, a flat body (an axis of no
// inertia) and a pose turned a half turn (its rotation's other branch).
TEST(DynamicsWorldTest, IntegratorPiecesGiveBulletsBits) {
    struct Case {
        const char* name;
        btVector3 spin, inertia;
        btQuaternion pose;
        btVector3 shift;  // the centre of mass's offset for the frame product
    };
    const btQuaternion half(btVector3(0.3f, 1, -0.2f).normalized(), 3.1f);
    const Case cases[] = {
        {"still", btVector3(0, 0, 0), btVector3(2, 3, 4), btQuaternion::getIdentity(), btVector3(0, 0, 0)},
        {"negative zeros", btVector3(-0.0f, 0, -0.0f), btVector3(2, 3, 4), half, btVector3(-0.0f, 0.05f, 0)},
        {"tiny spin", btVector3(1e-4f, -3e-4f, 2e-4f), btVector3(1, 5, 2), half, btVector3(0, 0.1f, -0.2f)},
        {"tumbling", btVector3(2, 0.5f, -1.5f), btVector3(1.2f, 0.4f, 2.5f),
         btQuaternion(btVector3(1, 0, 0), 0.4f), btVector3(0.01f, -0.3f, 0.2f)},
        {"past the limit", btVector3(300, -200, 150), btVector3(3, 3, 1), half, btVector3(0, 0, 0)},
        {"flat", btVector3(0.7f, -2, 0.1f), btVector3(2, 0, 4), btQuaternion(btVector3(0, 1, 0), -2.9f),
         btVector3(0, -0.0f, 0)},
    };
    btBoxShape shape(btVector3(1, 1, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btRigidBody::btRigidBodyConstructionInfo info(10, nullptr, &shape, c.inertia);
        info.m_startWorldTransform = btTransform(c.pose, btVector3(1, 2, 3));
        btRigidBody body(info);
        body.setLinearVelocity(btVector3(4, -0.0f, -7));
        body.setAngularVelocity(c.spin);
        const btQuaternion q = body.getWorldTransform().getRotation();
        for (btScalar h : {kSubstep, btScalar(0.02f)}) {
            const btVector3 ours = BodyIntegrator::GyroscopicImpulseBody(body, q, h);
            const btVector3 theirs = body.computeGyroscopicImpulseImplicit_Body(h);
            EXPECT_EQ(0, std::memcmp(&ours, &theirs, 3 * sizeof(btScalar))) << "gyroscopic term, h " << h;
            btTransform a, b;
            BodyIntegrator::Advance(body.getWorldTransform(), q, body.getLinearVelocity(), c.spin, h, a);
            body.predictIntegratedTransform(h, b);
            EXPECT_EQ(State(a), State(b)) << "integrated transform, h " << h;
        }
        const btTransform shift(btQuaternion::getIdentity(), c.shift);
        const btTransform ours = platform::physics_detail::TransformProduct(body.getWorldTransform(), shift);
        EXPECT_EQ(State(ours), State(body.getWorldTransform() * shift)) << "frame product";
    }
}

}  // namespace
