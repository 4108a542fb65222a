#pragma once
// Bullet's discrete world with two changes for piles of resting bodies:
// - the narrowphase can be skipped on a substep, the contacts of the previous one being refreshed to
//   the current poses instead (collision once per step, the solver on every substep);
// - islands are not built: resting is decided per body by the world that owns this one, so the
//   solver gets every awake body and every contact that involves one, in one batch.
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace eng::phys::bt {

class TunedDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Whether the next substep runs the full collision detection.
    void SetNarrowphase(bool run) { narrowphase_ = run; }

    void performDiscreteCollisionDetection() override;

    // Time spent in collision detection and in the solver since the last call (seconds).
    void TakeTimes(double& collision, double& solver) {
        collision = collisionSeconds_;
        solver = solverSeconds_;
        collisionSeconds_ = solverSeconds_ = 0;
    }

protected:
    void calculateSimulationIslands() override {}
    void solveConstraints(btContactSolverInfo& info) override;

private:
    bool narrowphase_ = true;
    bool hadPredictive_ = false;  // the last solve saw swept contacts
    double collisionSeconds_ = 0;
    double solverSeconds_ = 0;
    std::vector<btCollisionObject*> bodies_;
    std::vector<btPersistentManifold*> manifolds_;
};

}  // namespace eng::phys::bt
