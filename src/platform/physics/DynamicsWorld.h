#pragma once
// Bullet's world, with its per-substep walks over every object cut to the bodies. Included only by
// platform .cpp files.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/BodyIntegrator.h"
#include "platform/physics/ConvexBoxAlgorithm.h"
#include "platform/physics/IslandManager.h"

namespace platform::physics_detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);
    ~DynamicsWorld() override;

    // Refreshes the bounds of the bodies only: a course's hundreds of static pieces are asleep, and
    // their bounds are refreshed where code moves them, so the base walk over them finds nothing to do.
    void updateAabbs() override;

    void addCollisionObject(btCollisionObject* o, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^
                                       btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* o) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    // With no pair, joint or predictive contact anywhere (a car in the air, far from every piece), or
    // only pairs of a body and scenery not yet touching, each body is an island of its own and the
    // solver has only forces to add: the island pass and, for Bullet's sequential impulse solver, the
    // solver batch are done here for that case, with what Bullet's own passes write.
    void solveConstraints(btContactSolverInfo& info) override;
    void setConstraintSolver(btConstraintSolver* solver) override;

    // The bodies, dynamic and kinematic (a kinematic body of mass zero also counts as static to
    // Bullet, so it is not among the base's non-static bodies), in the order of the world's object
    // array, the order Bullet numbers islands in; listed again after objects come or go.
    const std::vector<btCollisionObject*>& movingObjects();

    // Bullet's substep, in its order, without the calls that have nothing to do: no pair to dispatch,
    // no action to update, no predictive contact to release.
    void performDiscreteCollisionDetection() override;

protected:
    void internalSingleStepSimulation(btScalar timeStep) override;
    // Only kinematic bodies keep a state to save: they are walked instead of every object.
    void saveKinematicState(btScalar timeStep) override;
    // Sweeps for predictive contacts only when a body moves past its swept-collision threshold.
    void createPredictiveContacts(btScalar timeStep) override;
    void calculateSimulationIslands() override;
    // Bullet's damping, prediction and integration of the bodies, done by the integrator below.
    void predictUnconstraintMotion(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // Whether this substep's islands are single bodies whose solving is only taking their forces.
    bool SingleIslands();

    IslandManager islands_;
    BodyIntegrator motion_;
    bool sequentialSolver_ = false;
    btCollisionConfiguration* config_;
    std::unique_ptr<ConvexBoxAlgorithm::CreateFunc> hullBox_;  // set on the dispatcher while the world lives
    // The bodies refreshed with the moving ones: the kinematic ones alone, and the dynamic ones.
    const std::vector<btCollisionObject*>& kinematicObjects();
    const std::vector<btCollisionObject*>& dynamicObjects();

    std::vector<btCollisionObject*> moving_, kinematic_, dynamic_;
    bool movingDirty_ = true;
    // A kinematic body's island tag and companion may have been changed by Bullet's island pass or
    // its solver since they were last set to what a substep of single islands gives them.
    bool kinematicTagsDirty_ = true;
    bool unconnected_ = false;  // this substep's islands are single bodies (see solveConstraints)
    btAlignedObjectArray<btCollisionObject*> awake_;
};

}  // namespace platform::physics_detail
