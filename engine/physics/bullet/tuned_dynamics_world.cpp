#include "engine/physics/bullet/tuned_dynamics_world.hpp"

#include "engine/physics/bullet/body_record.hpp"

#include <algorithm>
#include <chrono>

namespace eng::phys::bt {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool AwakeDynamic(const btCollisionObject* o) { return o->isActive() && !o->isStaticOrKinematicObject(); }

// A trigger's points only say how deep a body is in it; the solver never reads them. For a trigger
// that asks for it they follow the bodies to their new poses as Bullet's refresh does, but are
// never dropped for sliding along the face they were found on: Bullet's refresh drops them then,
// so a ball rolling through a pocket would be seen entering it only once it stopped.
void FollowTriggerPoints(btPersistentManifold& m, const btTransform& a, const btTransform& b) {
    for (int i = 0; i < m.getNumContacts(); ++i) {
        btManifoldPoint& p = m.getContactPoint(i);
        p.m_positionWorldOnA = a(p.m_localPointA);
        p.m_positionWorldOnB = b(p.m_localPointB);
        p.m_distance1 = (p.m_positionWorldOnA - p.m_positionWorldOnB).dot(p.m_normalWorldOnB);
        p.m_lifeTime++;
    }
}

}  // namespace

void TunedDynamicsWorld::performDiscreteCollisionDetection() {
    const Clock::time_point start = Clock::now();
    if (narrowphase_) {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    } else {
        btDispatcher* dispatcher = getDispatcher();
        const int count = dispatcher->getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (m->getNumContacts() == 0 || (!a->isActive() && !b->isActive())) continue;
            const BodyRecord* ra = RecordOf(a);
            const BodyRecord* rb = RecordOf(b);
            if ((ra && ra->seesSlidingEntries) || (rb && rb->seesSlidingEntries)) {
                FollowTriggerPoints(*m, a->getWorldTransform(), b->getWorldTransform());
                continue;
            }
            m->refreshContactPoints(a->getWorldTransform(), b->getWorldTransform());
        }
    }
    collisionSeconds_ += SecondsSince(start);
}

void TunedDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    const Clock::time_point start = Clock::now();
    btDispatcher* dispatcher = getDispatcher();
    // Swept contacts of fast bodies are made anew for every substep, so a substep that has any, or
    // follows one that had, walks the dispatcher's manifolds again.
    const bool predictive = m_predictiveManifolds.size() > 0;
    if (narrowphase_ || predictive || hadPredictive_) {
        bodies_.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (AwakeDynamic(body)) bodies_.push_back(body);
        }
        manifolds_.clear();
        const int count = dispatcher->getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (m->getNumContacts() == 0 || !(AwakeDynamic(a) || AwakeDynamic(b))) continue;
            if (!dispatcher->needsResponse(a, b)) continue;
            manifolds_.push_back(m);
        }
    } else {
        // A substep without narrowphase keeps the bodies and manifolds of the one before (nothing
        // wakes, freezes or meets anew in between, and the dispatcher's list keeps its order); the
        // refresh may only have emptied a manifold.
        manifolds_.erase(std::remove_if(manifolds_.begin(), manifolds_.end(),
                                        [](const btPersistentManifold* m) { return m->getNumContacts() == 0; }),
                         manifolds_.end());
    }
    hadPredictive_ = predictive;
    btTypedConstraint** constraints = m_constraints.size() ? &m_constraints[0] : nullptr;
    m_constraintSolver->prepareSolve(static_cast<int>(bodies_.size()), static_cast<int>(manifolds_.size()));
    if (!bodies_.empty()) {
        m_constraintSolver->solveGroup(bodies_.data(), static_cast<int>(bodies_.size()),
                                       manifolds_.empty() ? nullptr : manifolds_.data(),
                                       static_cast<int>(manifolds_.size()), constraints, m_constraints.size(), info,
                                       m_debugDrawer, dispatcher);
    }
    m_constraintSolver->allSolved(info, m_debugDrawer);
    solverSeconds_ += SecondsSince(start);
}

}  // namespace eng::phys::bt
