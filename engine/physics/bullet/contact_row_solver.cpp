#include "engine/physics/bullet/contact_row_solver.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::phys::bt {

namespace {

bool IsOne(const btVector3& v) { return v.x() == 1 && v.y() == 1 && v.z() == 1; }

void Copy(const btVector3& from, btScalar* to) {
    to[0] = from.x();
    to[1] = from.y();
    to[2] = from.z();
}

void Negate(const btVector3& from, btScalar* to) {
    to[0] = -from.x();
    to[1] = -from.y();
    to[2] = -from.z();
}

void Zero(btScalar* to) { to[0] = to[1] = to[2] = 0; }

#if !defined(__SSE2__)
// Bullet's dot product, summed in its order.
inline btScalar Dot(const btScalar* a, const btScalar* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
#endif

}  // namespace

btScalar ContactRowSolver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                                             btPersistentManifold** manifolds, int numManifolds,
                                                             btTypedConstraint** constraints, int numConstraints,
                                                             const btContactSolverInfo& info,
                                                             btIDebugDraw* debugDrawer) {
    if (numConstraints > 0 || !Compact(info)) {
        ++fallbackSolves_;
        return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    }
    ++compactSolves_;
    // The split impulse works on the pseudo-velocities alone, which the compact rows do not touch.
    solveGroupCacheFriendlySplitImpulseIterations(bodies, numBodies, manifolds, numManifolds, constraints,
                                                  numConstraints, info, debugDrawer);
    const int iterations = info.m_numIterations;
    for (int i = 0; i < iterations; ++i) {
        if (SolveIteration(info.m_leastSquaresResidualThreshold)) break;
    }
    WriteBack(info);
    return 0;
}

bool ContactRowSolver::Compact(const btContactSolverInfo& info) {
    if (m_tmpSolverNonContactConstraintPool.size() > 0 || m_tmpSolverContactRollingFrictionConstraintPool.size() > 0)
        return false;
    if (info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS)) return false;
    if (m_maxOverrideNumSolverIterations > info.m_numIterations) return false;

    const int bodyCount = m_tmpSolverBodyPool.size();
    velocities_.resize(static_cast<size_t>(bodyCount));
    fixed_.resize(static_cast<size_t>(bodyCount));
    for (int i = 0; i < bodyCount; ++i) {
        const btSolverBody& body = m_tmpSolverBodyPool[i];
        Velocity& v = velocities_[static_cast<size_t>(i)];
        fixed_[static_cast<size_t>(i)] = !body.m_originalBody;
        if (body.m_originalBody) {
            if (!IsOne(body.m_linearFactor) || !IsOne(body.m_angularFactor)) return false;
            Copy(body.m_deltaLinearVelocity, v.linear);
            Copy(body.m_deltaAngularVelocity, v.angular);
            Copy(body.m_invMass, v.invMass);
        } else {
            // The fixed body: Bullet neither reads a change from it nor gives it one. Its rows here
            // carry zero arms and it has no inverse mass, so it reads zero and what it is given stays
            // zero.
            Zero(v.linear);
            Zero(v.angular);
            Zero(v.invMass);
        }
        v.linear[3] = v.angular[3] = v.invMass[3] = 0;
    }

    const int contactCount = m_tmpSolverContactConstraintPool.size();
    contacts_.resize(static_cast<size_t>(contactCount));
    contactImpulses_.resize(static_cast<size_t>(contactCount));
    points_.resize(static_cast<size_t>(contactCount));
    for (int j = 0; j < contactCount; ++j) {
        const btSolverConstraint& c = m_tmpSolverContactConstraintPool[j];
        Row& row = contacts_[static_cast<size_t>(j)];
        if (!CompactRow(c, row)) return false;
        contactImpulses_[static_cast<size_t>(j)] = c.m_appliedImpulse;
        points_[static_cast<size_t>(j)] = {static_cast<btManifoldPoint*>(c.m_originalContactPoint), c.m_frictionIndex};
        row.limit = c.m_lowerLimit;
        row.contact = j;
    }
    const int frictionCount = m_tmpSolverContactFrictionConstraintPool.size();
    frictions_.resize(static_cast<size_t>(frictionCount));
    frictionImpulses_.resize(static_cast<size_t>(frictionCount));
    for (int j = 0; j < frictionCount; ++j) {
        const btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[j];
        Row& row = frictions_[static_cast<size_t>(j)];
        if (!CompactRow(c, row)) return false;
        frictionImpulses_[static_cast<size_t>(j)] = c.m_appliedImpulse;
        if (c.m_frictionIndex < 0 || c.m_frictionIndex >= contactCount) return false;
        row.limit = c.m_friction;
        row.contact = c.m_frictionIndex;
    }
    const int frictionsPerContact = (info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS) ? 2 : 1;
    for (const Point& point : points_) {
        if (!point.point || point.friction < 0 || point.friction + frictionsPerContact > frictionCount) return false;
    }
    return true;
}

bool ContactRowSolver::CompactRow(const btSolverConstraint& c, Row& row) const {
    row.a = c.m_solverBodyIdA;
    row.b = c.m_solverBodyIdB;
    const bool fixedA = fixed_[static_cast<size_t>(row.a)];
    const bool fixedB = fixed_[static_cast<size_t>(row.b)];
    // One normal serves both sides: Bullet's second normal is the negated first wherever both bodies
    // take part, and a fixed side contributes nothing whatever its normal.
    const btVector3& n1 = c.m_contactNormal1;
    const btVector3& n2 = c.m_contactNormal2;
    if (!fixedA && !fixedB && !(n2.x() == -n1.x() && n2.y() == -n1.y() && n2.z() == -n1.z())) return false;
    if (!fixedA) {
        Copy(n1, row.normal);
    } else {
        Negate(n2, row.normal);
    }
    if (fixedA) {
        Zero(row.armA);
        Zero(row.turnA);
    } else {
        Copy(c.m_relpos1CrossNormal, row.armA);
        Copy(c.m_angularComponentA, row.turnA);
    }
    if (fixedB) {
        Zero(row.armB);
        Zero(row.turnB);
    } else {
        Copy(c.m_relpos2CrossNormal, row.armB);
        Copy(c.m_angularComponentB, row.turnB);
    }
    row.turnA[3] = row.turnB[3] = 0;
    row.jacDiagInv = c.m_jacDiagABInv;
    row.rhs = c.m_rhs;
    row.cfm = c.m_cfm;
    return true;
}

// One row of Bullet's scalar reference solve, term for term: the impulse change that cancels the
// row's velocity error, clamped so the accumulated impulse stays within [lo, hi], applied to both
// bodies. Body b's velocity along the row is its arm term less its normal term, which is exactly
// Bullet's sum with the negated normal. The SSE form does the same operations in the same order on
// lanes (a dot product adds its first two terms, then the third), so both forms give the same bits.
template <bool kUpper>
inline btScalar ContactRowSolver::SolveRow(Velocity& a, Velocity& b, const Row& row, btScalar& applied, btScalar lo,
                                           btScalar hi) {
#if defined(__SSE2__)
    auto dot = [](const btScalar* p, __m128 q) {
        const __m128 m = _mm_mul_ps(_mm_load_ps(p), q);
        return _mm_cvtss_f32(_mm_add_ss(_mm_add_ss(m, _mm_shuffle_ps(m, m, 1)), _mm_movehl_ps(m, m)));
    };
    const __m128 va = _mm_load_ps(a.linear), wa = _mm_load_ps(a.angular);
    const __m128 vb = _mm_load_ps(b.linear), wb = _mm_load_ps(b.angular);
    const btScalar dvA = dot(row.normal, va) + dot(row.armA, wa);
    const btScalar dvB = dot(row.armB, wb) - dot(row.normal, vb);
#else
    const btScalar dvA = Dot(row.normal, a.linear) + Dot(row.armA, a.angular);
    const btScalar dvB = Dot(row.armB, b.angular) - Dot(row.normal, b.linear);
#endif
    const btScalar jac = row.jacDiagInv;
    btScalar delta = row.rhs - applied * row.cfm;
    delta -= dvA * jac;
    delta -= dvB * jac;
    // The clamp as selects, not branches: whether a friction row slips is a coin toss to a branch
    // predictor.
    const btScalar sum = applied + delta;
    const bool low = sum < lo;
    const bool high = kUpper && !low && sum > hi;
    const btScalar bound = low ? lo : hi;
    const bool clamped = low || high;
    delta = clamped ? bound - applied : delta;
    applied = clamped ? bound : sum;
#if defined(__SSE2__)
    const __m128 d = _mm_set1_ps(delta);
    const __m128 n = _mm_load_ps(row.normal);
    const __m128 zeroLast = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    // The normal's fourth lane holds a scalar; times body a's zero fourth lane of inverse mass it is
    // zero, and the mask keeps it so even for an infinite scalar.
    _mm_store_ps(a.linear, _mm_add_ps(va, _mm_and_ps(_mm_mul_ps(_mm_mul_ps(n, _mm_load_ps(a.invMass)), d), zeroLast)));
    _mm_store_ps(a.angular, _mm_add_ps(wa, _mm_mul_ps(_mm_load_ps(row.turnA), d)));
    _mm_store_ps(b.linear, _mm_sub_ps(vb, _mm_and_ps(_mm_mul_ps(_mm_mul_ps(n, _mm_load_ps(b.invMass)), d), zeroLast)));
    _mm_store_ps(b.angular, _mm_add_ps(wb, _mm_mul_ps(_mm_load_ps(row.turnB), d)));
#else
    for (int k = 0; k < 3; ++k) {
        a.linear[k] += row.normal[k] * a.invMass[k] * delta;
        a.angular[k] += row.turnA[k] * delta;
        b.linear[k] -= row.normal[k] * b.invMass[k] * delta;
        b.angular[k] += row.turnB[k] * delta;
    }
#endif
    return delta;
}

bool ContactRowSolver::SolveIteration(btScalar threshold) {
    // Bullet stops early once the largest squared residual is at or under the threshold; here the
    // residual is worked out only until one row exceeds it, which settles the question.
    btScalar residual = 0;
    bool exceeded = false;
    auto note = [&](btScalar delta, btScalar jac) {
        if (exceeded) return;
        const btScalar r = static_cast<btScalar>(static_cast<double>(delta) * (1. / static_cast<double>(jac)));
        const btScalar r2 = r * r;
        residual = residual > r2 ? residual : r2;
        exceeded = residual > threshold;
    };
    Velocity* v = velocities_.data();
    btScalar* contactImpulses = contactImpulses_.data();
    for (size_t j = 0; j < contacts_.size(); ++j) {
        const Row& row = contacts_[j];
        const btScalar delta = SolveRow<false>(v[row.a], v[row.b], row, contactImpulses[j], row.limit, 0);
        note(delta, row.jacDiagInv);
    }
    btScalar* frictionImpulses = frictionImpulses_.data();
    for (size_t j = 0; j < frictions_.size(); ++j) {
        const Row& row = frictions_[j];
        const btScalar total = contactImpulses[row.contact];
        if (!(total > btScalar(0))) continue;
        const btScalar hi = row.limit * total;
        const btScalar delta = SolveRow<true>(v[row.a], v[row.b], row, frictionImpulses[j], -hi, hi);
        note(delta, row.jacDiagInv);
    }
    return !exceeded && residual <= threshold;
}

void ContactRowSolver::WriteBack(const btContactSolverInfo& info) {
    // The impulses go straight to the contact points for the next warm start, as Bullet's finish
    // would copy them there from its rows; its rows are then dropped, so it copies nothing.
    if (info.m_solverMode & SOLVER_USE_WARMSTARTING) {
        const bool second = info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS;
        for (size_t j = 0; j < points_.size(); ++j) {
            btManifoldPoint& p = *points_[j].point;
            const size_t friction = static_cast<size_t>(points_[j].friction);
            p.m_appliedImpulse = contactImpulses_[j];
            p.m_appliedImpulseLateral1 = frictionImpulses_[friction];
            if (second) p.m_appliedImpulseLateral2 = frictionImpulses_[friction + 1];
        }
    }
    m_tmpSolverContactConstraintPool.resizeNoInitialize(0);
    m_tmpSolverContactFrictionConstraintPool.resizeNoInitialize(0);
    for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
        btSolverBody& body = m_tmpSolverBodyPool[i];
        if (!body.m_originalBody) continue;
        const Velocity& v = velocities_[static_cast<size_t>(i)];
        body.m_deltaLinearVelocity.setValue(v.linear[0], v.linear[1], v.linear[2]);
        body.m_deltaAngularVelocity.setValue(v.angular[0], v.angular[1], v.angular[2]);
    }
}

}  // namespace eng::phys::bt
