#pragma once
// Bullet's sequential-impulse solver with its iterations run over a compact copy of the contact
// rows. Setup (rows, warm start, split impulse) and the bodies' write-back stay Bullet's; the loop
// that runs every row ten times per substep, and the copy of its impulses to the contact points for
// the next warm start, are ours. It solves the rows in Bullet's order, each as Bullet's
// scalar loop does, operation for operation, so the results are Bullet's to the bit: only the time
// changes.
//
// Why: on a coin pile the iterations were half of a step. Bullet's row is 160 bytes and its body
// 240; each row is solved through a function pointer, with a branchy clamp and a division for a
// residual nobody reads. Here a row is 96 bytes and a body's velocity change 48, read in order,
// the solve inlined, on SSE lanes where there are any, its clamp free of branches.
//
// Anything this loop does not model (joints, rolling friction, randomised or interleaved order,
// per-body linear or angular factors, rows whose two normals are not opposite) hands the whole
// solve back to Bullet's own loop.
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace eng::phys::bt {

class ContactRowSolver : public btSequentialImpulseConstraintSolver {
public:
    // How many solves ran the compact loop and how many fell back to Bullet's, since construction.
    long CompactSolves() const { return compactSolves_; }
    long FallbackSolves() const { return fallbackSolves_; }

protected:
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                               btPersistentManifold** manifolds, int numManifolds,
                                               btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

private:
    // A body's velocity change during the iterations, and its inverse mass per axis. Fourth lanes
    // are zero.
    struct alignas(16) Velocity {
        btScalar linear[4];
        btScalar angular[4];
        btScalar invMass[4];
    };
    // One row: the normal seen from body a (body b sees its negation), the lever arms crossed with
    // it, and the arms through the inverse inertia, which turn an impulse into a change of spin.
    // Constant scalars ride in the fourth lanes of the vectors only read by dot products, which
    // never look at them; the vectors added to a spin keep zero there. The accumulated impulses,
    // written by every solve, live in arrays of their own: a vector load over a scalar just stored
    // waits for the store to reach the cache (which cost a third of the loop's time), and a friction
    // row reads its contact's impulse from a few kilobytes instead of a megabyte of rows.
    struct alignas(16) Row {
        btScalar normal[3];
        btScalar jacDiagInv;
        btScalar armA[3];
        btScalar rhs;
        btScalar armB[3];
        btScalar cfm;
        btScalar turnA[4];
        btScalar turnB[4];
        int a;
        int b;
        int contact;     // a friction row's contact row
        btScalar limit;  // a contact's lower limit; a friction row's coefficient
    };

    bool Compact(const btContactSolverInfo& info);
    bool CompactRow(const btSolverConstraint& c, Row& row) const;
    // Returns whether the iteration's residual stayed at or under the threshold, as Bullet reports it.
    bool SolveIteration(btScalar threshold);
    template <bool kUpper>
    static btScalar SolveRow(Velocity& a, Velocity& b, const Row& row, btScalar& applied, btScalar lo, btScalar hi);
    void WriteBack(const btContactSolverInfo& info);

    std::vector<Velocity> velocities_;
    std::vector<unsigned char> fixed_;  // per solver body: Bullet's fixed body, which nothing moves
    // Per contact row, its point in the manifold and its first friction row, for the warm start.
    struct Point {
        btManifoldPoint* point;
        int friction;
    };
    std::vector<Point> points_;
    std::vector<Row> contacts_;
    std::vector<Row> frictions_;
    std::vector<btScalar> contactImpulses_;
    std::vector<btScalar> frictionImpulses_;
    long compactSolves_ = 0;
    long fallbackSolves_ = 0;
};

}  // namespace eng::phys::bt
