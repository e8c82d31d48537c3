// The engine's Bullet world (its own island walk, solver short cut and predictive-contact check) beside
// Bullet's stock world on one scene, compared to the bit after every substep.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/ImpulseSolver.h"

namespace {
using platform::physics_detail::DynamicsWorld;
using platform::physics_detail::ImpulseSolver;

constexpr btScalar kSubstep = btScalar(1) / btScalar(150);

// A ground with far static pieces around it, a kinematic platform sliding back and forth (mass zero,
// so Bullet also counts it as static), and dynamic bodies that land, rest, fall asleep, ride the
// platform, fly free under a push, touch each other, and one fast enough to be swept.
template <class World, class Solver>
struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    Solver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(60, 0.5f, 60)};
    btBoxShape pieceShape{btVector3(1, 1, 1)};
    btBoxShape platformShape{btVector3(3, 0.25f, 3)};
    btBoxShape crateShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ballShape{0.3f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;  // [0] is the platform
    btTransform platformStart;

    Scene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
        world.setForceUpdateAllAabbs(false);
        AddStatic(groundShape, btVector3(0, -0.5f, 0), btQuaternion::getIdentity());
        for (int i = 0; i < 24; ++i)
            AddStatic(pieceShape, btVector3(float(i % 6) * 9 - 25, 1, float(i / 6) * 9 + 15),
                      btQuaternion(btVector3(0, 1, 0), float(i) * 0.3f));
        AddStatic(pieceShape, btVector3(8, 0.2f, 0), btQuaternion(btVector3(0, 0, 1), 0.4f));  // a ramp
        platformStart = btTransform(btQuaternion::getIdentity(), btVector3(-10, 2, -10));
        btRigidBody* platform = AddBody(platformShape, 0, platformStart);
        platform->setCollisionFlags(platform->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        platform->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(platform);
        AddDynamic(crateShape, btVector3(-10, 3, -10));    // rides the platform
        AddDynamic(crateShape, btVector3(0, 4, 0));        // lands, rests, sleeps
        AddDynamic(crateShape, btVector3(0.3f, 6, 0.2f));  // lands on the one above
        AddDynamic(ballShape, btVector3(6, 3, 0))->setLinearVelocity(btVector3(4, 0, 0));  // up the ramp
        btRigidBody* flyer = AddDynamic(crateShape, btVector3(20, 30, -20));  // pushed, never touches
        flyer->setActivationState(DISABLE_DEACTIVATION);
        flyer->setAngularVelocity(btVector3(1, 2, 3));
        btRigidBody* bullet = AddDynamic(ballShape, btVector3(-25, 1.2f, 0));  // swept into a piece
        bullet->setLinearVelocity(btVector3(0, -2, 600));  // 4 m a substep, the piece is 2 m thick
        bullet->setCcdMotionThreshold(0.05f);
        bullet->setCcdSweptSphereRadius(0.2f);
    }
    ~Scene() {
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
    btRigidBody* AddBody(btCollisionShape& shape, btScalar mass, const btTransform& t) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = t;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        return bodies.back().get();
    }
    btRigidBody* AddDynamic(btCollisionShape& shape, const btVector3& at) {
        btRigidBody* b = AddBody(shape, 20, btTransform(btQuaternion::getIdentity(), at));
        world.addRigidBody(b);
        return b;
    }
    void Substep(int i) {
        btRigidBody* platform = bodies[0].get();
        btTransform t = platformStart;
        t.getOrigin() += btVector3(std::sin(float(i) * 0.002f) * 6, 0, 0);
        platform->setWorldTransform(t);
        world.updateSingleAabb(platform);
        // Taking a piece out moves the world's last object (a body) into its slot.
        if (i == 300) world.removeCollisionObject(statics[3].get());
        if (i == 600) world.addCollisionObject(statics[3].get());
        bodies[5]->applyCentralForce(btVector3(30, 150, 0));
        bodies[5]->applyTorque(btVector3(0, 4, 1));
        world.stepSimulation(kSubstep, 0, kSubstep);
    }
};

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
    const int state[3] = {b.getActivationState(), b.getIslandTag(), b.getCompanionId()};
    out.append(reinterpret_cast<const char*>(state), sizeof state);
    const btScalar sleep[2] = {b.getDeactivationTime(), b.getHitFraction()};
    out.append(reinterpret_cast<const char*>(sleep), sizeof sleep);
    return out;
}

TEST(DynamicsWorldTest, StepsEveryBodyToTheSameBitsAsBulletsOwnWorld) {
    auto stock = std::make_unique<Scene<btDiscreteDynamicsWorld, btSequentialImpulseConstraintSolver>>();
    auto ours = std::make_unique<Scene<DynamicsWorld, ImpulseSolver>>();
    bool slept = false, rode = false;
    for (int i = 0; i < 900; ++i) {
        stock->Substep(i);
        ours->Substep(i);
        for (size_t b = 0; b < stock->bodies.size(); ++b)
            ASSERT_EQ(State(*stock->bodies[b]), State(*ours->bodies[b]))
                << "body " << b << " at substep " << i;
        slept = slept || stock->bodies[2]->getActivationState() == ISLAND_SLEEPING;
        rode = rode || stock->bodies[1]->getLinearVelocity().x() > 0.5f;
    }
    // The scene reached what it is there for.
    EXPECT_TRUE(slept) << "a crate fell asleep";
    EXPECT_TRUE(rode) << "a crate rode the platform";
    EXPECT_LT(stock->bodies[6]->getWorldTransform().getOrigin().z(), 14)
        << "the fast ball was swept into a piece";
}

}  // namespace
