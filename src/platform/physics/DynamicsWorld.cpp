#include "platform/physics/DynamicsWorld.h"

namespace platform::physics_detail {

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), config_(config) {
    // The base made its own manager with Bullet's allocator; ours lives in this object instead.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
    sequentialSolver_ = dynamic_cast<btSequentialImpulseConstraintSolver*>(solver) != nullptr;
    // Hulls against boxes go through the narrow phase that skips pairs plainly apart.
    auto* stock = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
        config->getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
    auto* collisions = dynamic_cast<btCollisionDispatcher*>(dispatcher);
    if (stock && collisions &&
        stock == config->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE)) {
        hullBox_ = std::make_unique<ConvexBoxAlgorithm::CreateFunc>(*stock);
        collisions->registerCollisionCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                                hullBox_.get());
        collisions->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE,
                                                hullBox_.get());
    }
}

DynamicsWorld::~DynamicsWorld() {
    // The dispatcher may outlive the world: it gets the stock algorithm back.
    if (hullBox_) {
        auto* collisions = static_cast<btCollisionDispatcher*>(m_dispatcher1);
        for (auto [a, b] : {std::pair{CONVEX_HULL_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                            std::pair{BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE}})
            collisions->registerCollisionCreateFunc(a, b, config_->getCollisionAlgorithmCreateFunc(a, b));
    }
}

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (m_forceUpdateAllAabbs || body->isActive()) updateSingleAabb(body);
    }
}

void DynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    movingDirty_ = true;
    // What Bullet's island pass would write to a static object every substep, written once.
    if (o->isStaticOrKinematicObject()) {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
        o->setHitFraction(btScalar(1));
    }
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
    btDiscreteDynamicsWorld::removeCollisionObject(o);
    movingDirty_ = true;
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    movingDirty_ = true;
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    movingDirty_ = true;
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    movingDirty_ = true;
}

const std::vector<btCollisionObject*>& DynamicsWorld::movingObjects() {
    if (!movingDirty_) return moving_;
    movingDirty_ = false;
    kinematicTagsDirty_ = true;
    moving_.clear();
    kinematic_.clear();
    dynamic_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (o->isStaticObject() && !o->isKinematicObject()) continue;
        moving_.push_back(o);
        (o->isStaticOrKinematicObject() ? kinematic_ : dynamic_).push_back(o);
    }
    return moving_;
}

const std::vector<btCollisionObject*>& DynamicsWorld::kinematicObjects() {
    movingObjects();
    return kinematic_;
}

const std::vector<btCollisionObject*>& DynamicsWorld::dynamicObjects() {
    movingObjects();
    return dynamic_;
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : kinematicObjects())
        if (btRigidBody* body = btRigidBody::upcast(o);
            body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
}

void DynamicsWorld::internalSingleStepSimulation(btScalar timeStep) {
    if (m_internalPreTickCallback) m_internalPreTickCallback(this, timeStep);
    predictUnconstraintMotion(timeStep);
    btDispatcherInfo& dispatch = getDispatchInfo();
    dispatch.m_timeStep = timeStep;
    dispatch.m_stepCount = 0;
    dispatch.m_debugDraw = getDebugDrawer();
    createPredictiveContacts(timeStep);
    performDiscreteCollisionDetection();
    calculateSimulationIslands();
    getSolverInfo().m_timeStep = timeStep;
    solveConstraints(getSolverInfo());
    integrateTransforms(timeStep);
    if (m_actions.size()) updateActions(timeStep);
    updateActivationState(timeStep);
    if (m_internalTickCallback) m_internalTickCallback(this, timeStep);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    motion_.Predict(m_nonStaticRigidBodies, timeStep);
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    if (m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    // A body moving past its swept-collision threshold is clamped by Bullet's own pass.
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (!motion_.Integrate(*m_nonStaticRigidBodies[i], timeStep, continuous))
            integrateTransformsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
}

void DynamicsWorld::performDiscreteCollisionDetection() {
    updateAabbs();
    computeOverlappingPairs();
    btOverlappingPairCache* pairs = m_broadphasePairCache->getOverlappingPairCache();
    if (m_dispatcher1 && pairs->getNumOverlappingPairs())
        m_dispatcher1->dispatchAllCollisionPairs(pairs, getDispatchInfo(), m_dispatcher1);
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    if (m_predictiveManifolds.size()) releasePredictiveContacts();
    const int n = m_nonStaticRigidBodies.size();
    if (n == 0) return;
    // The motion each body would make unhindered this substep is already in its interpolation
    // transform (just predicted from the same velocities); the sweep itself is left to Bullet, given
    // all the bodies as usual, as soon as any of them might need one (with room to spare).
    bool sweep = false;
    for (int i = 0; i < n && !sweep && getDispatchInfo().m_useContinuous; ++i) {
        const btRigidBody* b = m_nonStaticRigidBodies[i];
        const btScalar threshold = b->getCcdSquareMotionThreshold();
        if (b->isStaticOrKinematicObject() || threshold == 0) continue;
        const btVector3 move =
            b->getInterpolationWorldTransform().getOrigin() - b->getWorldTransform().getOrigin();
        sweep = move.length2() > threshold * btScalar(0.5);
    }
    if (sweep) {
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], n, timeStep);
        return;
    }
    for (int i = 0; i < n; ++i) m_nonStaticRigidBodies[i]->setHitFraction(btScalar(1));
}

namespace {
// A pair of a dynamic body and pure scenery (static, not kinematic): it joins no islands, wakes no
// one, and a manifold of it with no point gives the solver nothing but the fixed body.
bool AgainstScenery(const btCollisionObject* a, const btCollisionObject* b) {
    auto scenery = [](const btCollisionObject* o) { return o->isStaticObject() && !o->isKinematicObject(); };
    return (scenery(a) && !b->isStaticOrKinematicObject()) || (scenery(b) && !a->isStaticOrKinematicObject());
}
}  // namespace

bool DynamicsWorld::SingleIslands() {
    if (m_constraints.size() || m_predictiveManifolds.size()) return false;
    btOverlappingPairCache* cache = m_broadphasePairCache->getOverlappingPairCache();
    const int pairs = cache->getNumOverlappingPairs();
    const int manifolds = m_dispatcher1->getNumManifolds();
    if (pairs == 0 && manifolds == 0) return true;
    // Pairs with scenery only, none touching yet: a sequential impulse solver would get empty
    // manifolds, which change nothing.
    if (!sequentialSolver_) return false;
    const btBroadphasePair* pair = pairs ? cache->getOverlappingPairArrayPtr() : nullptr;
    for (int i = 0; i < pairs; ++i)
        if (!AgainstScenery(static_cast<const btCollisionObject*>(pair[i].m_pProxy0->m_clientObject),
                            static_cast<const btCollisionObject*>(pair[i].m_pProxy1->m_clientObject)))
            return false;
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = m_dispatcher1->getManifoldByIndexInternal(i);
        if (m->getNumContacts() || !AgainstScenery(m->getBody0(), m->getBody1())) return false;
    }
    return true;
}

void DynamicsWorld::calculateSimulationIslands() {
    unconnected_ = SingleIslands();
    if (!unconnected_) {
        kinematicTagsDirty_ = true;
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    // Nothing unites two bodies: each dynamic body's island is its own rank among them. Kinematic
    // bodies keep a hit fraction of 1 from the moment they are added.
    int index = 0;
    for (btCollisionObject* o : dynamicObjects()) {
        o->setHitFraction(btScalar(1));
        o->setIslandTag(index++);
        o->setCompanionId(-1);
    }
    if (!kinematicTagsDirty_) return;
    kinematicTagsDirty_ = false;
    for (btCollisionObject* o : kinematicObjects()) {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
    }
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    if (!unconnected_) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    // An island of one body sleeps once the body stops being active or kept awake; the awake ones go
    // to the solver in one batch, in island order, as the island callback would hand them over.
    awake_.resize(0);
    for (btCollisionObject* o : dynamicObjects()) {
        const int state = o->getActivationState();
        if (state != ACTIVE_TAG && state != DISABLE_DEACTIVATION) o->setActivationState(ISLAND_SLEEPING);
        if (o->isActive()) awake_.push_back(o);
    }
    bool free = sequentialSolver_;
    for (int i = 0; i < awake_.size() && free; ++i) {
        const btRigidBody* body = btRigidBody::upcast(awake_[i]);
        free = body && body->getInvMass() != 0;
    }
    if (free) {
        for (int i = 0; i < awake_.size(); ++i) motion_.TakeForces(*btRigidBody::upcast(awake_[i]), info);
        return;
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), 0);
    m_constraintSolver->solveGroup(awake_.size() ? &awake_[0] : nullptr, awake_.size(), nullptr, 0, nullptr,
                                   0, info, m_debugDrawer, m_dispatcher1);
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

void DynamicsWorld::setConstraintSolver(btConstraintSolver* solver) {
    btDiscreteDynamicsWorld::setConstraintSolver(solver);
    sequentialSolver_ = dynamic_cast<btSequentialImpulseConstraintSolver*>(solver) != nullptr;
}

}  // namespace platform::physics_detail
