/*
 * Gives coin-on-coin and coin-on-box pairs their contacts from closed-form geometry, and hands the
 * remaining poses to Bullet's convex-convex algorithm. CreateFunc picks the algorithm when a pair
 * is set up; from then on processCollision looks through offset wrappers, classifies the shapes,
 * asks the geometry functions for a patch and rewrites the manifold from it. Both routes write to
 * the one manifold this object owns, so a pair that tilts from one case into the other still finds
 * its previous points there. Old impulses must be saved before the manifold is cleared, then
 * matched to the new points.
 */
#include "engine/physics/bullet/coin_contact_algorithm.hpp"

#include <new>
#include <optional>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include "engine/physics/bullet/coin_contact_geometry.hpp"

namespace eng::phys::bt {

namespace {

// Old points this close to a new one hand it their impulses.
constexpr btScalar kWarmStartReach = btScalar(0.03);
// Tag in btCollisionShape's user index of compounds that only offset their one child.
constexpr int kOffsetWrapperTag = 0x0FF5E7;

// A wrapper that sees through an offset compound to the child, at the child's world pose.
struct Unwrapping {
    // Bullet's wrapper keeps a reference to the transform it is given, so childTransform is set
    // before inner is built and must live as long as it. Since wrapper may point into this same
    // object, an Unwrapping must not be copied or moved.
    explicit Unwrapping(const btCollisionObjectWrapper* outer) : wrapper(outer) {
        const btCollisionShape* shape = outer->getCollisionShape();
        if (CoinContactAlgorithm::Unwrapped(shape) == shape) return;
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        childTransform = outer->getWorldTransform() * compound->getChildTransform(0);
        inner.emplace(outer, compound->getChildShape(0), outer->getCollisionObject(), childTransform, -1, 0);
        wrapper = &*inner;
    }
    const btCollisionObjectWrapper* wrapper;
    btTransform childTransform;
    std::optional<btCollisionObjectWrapper> inner;
};

// Cylinders along local X or Z are refused because CylinderOf takes the axis from basis column 1,
// the radius from x and the half height from y.
bool IsUprightCylinder(const btCollisionShape* shape) {
    return shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE &&
           static_cast<const btCylinderShape*>(shape)->getUpAxis() == 1;
}

bool IsBox(const btCollisionShape* shape) { return shape->getShapeType() == BOX_SHAPE_PROXYTYPE; }

// Which closed-form case a pair of (unwrapped) shapes is, if any.
enum class CoinPair { None, CoinCoin, CoinBox, BoxCoin };

// Expects shapes that are already unwrapped: a compound matches neither test and gives None, as do
// two boxes.
CoinPair ClassifyPair(const btCollisionShape* a, const btCollisionShape* b) {
    const bool cylA = IsUprightCylinder(a);
    const bool cylB = IsUprightCylinder(b);
    if (cylA && cylB) return CoinPair::CoinCoin;
    if (cylA && IsBox(b)) return CoinPair::CoinBox;
    if (cylB && IsBox(a)) return CoinPair::BoxCoin;
    return CoinPair::None;
}

Cylinder CylinderOf(const btCollisionObjectWrapper* w) {
    const auto* shape = static_cast<const btCylinderShape*>(w->getCollisionShape());
    const btTransform& t = w->getWorldTransform();
    const btVector3 half = shape->getHalfExtentsWithMargin();
    return {t.getOrigin(), t.getBasis().getColumn(1), t.getBasis().getColumn(0), half.x(), half.y()};
}

OrientedBox BoxOf(const btCollisionObjectWrapper* w) {
    const auto* shape = static_cast<const btBoxShape*>(w->getCollisionShape());
    return {w->getWorldTransform(), shape->getHalfExtentsWithMargin()};
}

// What one contact point keeps across clearManifold. localA is in body 0's own frame, so a point
// that travels with body 0 still lands on itself when matched.
struct SavedPoint {
    btVector3 localA;
    btScalar impulse;
    btScalar lateral1;
    btScalar lateral2;
    btVector3 frictionDir1;
    int flags;
    int lifeTime;
};

}  // namespace

CoinContactAlgorithm::CoinContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                           const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           btConvexPenetrationDepthSolver* pdSolver)
    : btActivatingCollisionAlgorithm(ci, body0, body1), pdSolver_(pdSolver) {}

CoinContactAlgorithm::~CoinContactAlgorithm() {
    // The fallback only borrows manifold_, so the manifold is released once, below. It was built
    // by placement new in btAlignedAlloc memory, hence the explicit destructor call and
    // btAlignedFree.
    if (fallback_) {
        fallback_->~btCollisionAlgorithm();
        btAlignedFree(fallback_);
    }
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CoinContactAlgorithm::processCollision(const btCollisionObjectWrapper* outer0,
                                            const btCollisionObjectWrapper* outer1, const btDispatcherInfo& info,
                                            btManifoldResult* result) {
    if (!manifold_) manifold_ = m_dispatcher->getNewManifold(outer0->getCollisionObject(), outer1->getCollisionObject());
    result->setPersistentManifold(manifold_);
    const Unwrapping unwrap0(outer0);
    const Unwrapping unwrap1(outer1);
    const btCollisionObjectWrapper* body0 = unwrap0.wrapper;
    const btCollisionObjectWrapper* body1 = unwrap1.wrapper;

    ContactPatch patch;
    // Whether the patch's A is the result's body 1 (the box came first).
    bool swapped = false;
    switch (ClassifyPair(body0->getCollisionShape(), body1->getCollisionShape())) {
        case CoinPair::CoinCoin:
            patch = CylinderCylinderPatch(CylinderOf(body0), CylinderOf(body1));
            break;
        case CoinPair::CoinBox:
            patch = CylinderBoxPatch(CylinderOf(body0), BoxOf(body1));
            break;
        case CoinPair::BoxCoin:
            patch = CylinderBoxPatch(CylinderOf(body1), BoxOf(body0));
            swapped = true;
            break;
        case CoinPair::None:
            patch.result = ContactPatch::Result::Unhandled;
            break;
    }
    // This exit comes before the manifold is cleared, because the convex-convex algorithm builds
    // its patch up over several steps and needs the points already there.
    if (patch.result == ContactPatch::Result::Unhandled) {
        RunFallback(body0, body1, info, result);
        return;
    }

    // Four slots suffice because a Bullet manifold holds at most four points.
    SavedPoint saved[4];
    const int oldCount = manifold_->getNumContacts();
    for (int i = 0; i < oldCount; ++i) {
        const btManifoldPoint& p = manifold_->getContactPoint(i);
        saved[i] = {p.m_localPointA, p.m_appliedImpulse, p.m_appliedImpulseLateral1, p.m_appliedImpulseLateral2,
                    p.m_lateralFrictionDir1, p.m_contactPointFlags, p.m_lifeTime};
    }
    // Left in place, old points could absorb new ones or take up their slots. A separated pair
    // adds nothing afterwards, so it ends with an empty manifold.
    manifold_->clearManifold();
    for (int i = 0; i < patch.count; ++i) {
        const PatchPoint& p = patch.points[i];
        // Bullet wants the normal on body 1 (pointing at body 0) and the point on body 1.
        if (swapped) {
            // The patch normal runs from the coin to the box. For a coin lying on a box it points
            // down: with the box as body 0 that already points from body 1 to body 0, while with
            // the coin as body 0 it must be negated to point up.
            result->addContactPoint(patch.normal, p.onA, p.depth);
        } else {
            result->addContactPoint(-patch.normal, p.onB, p.depth);
        }
    }
    // Counts the manifold's points, not the patch's, since addContactPoint drops those beyond the
    // breaking threshold.
    for (int i = 0; i < manifold_->getNumContacts(); ++i) {
        btManifoldPoint& p = manifold_->getContactPoint(i);
        int nearest = -1;
        // Squared distances are compared: a point that slid 0.02 gives 0.0004, below 0.0009, and
        // matches. One exactly 0.03 away does not, and starts without impulses.
        btScalar nearestDist2 = kWarmStartReach * kWarmStartReach;
        for (int k = 0; k < oldCount; ++k) {
            const btScalar dist2 = (saved[k].localA - p.m_localPointA).length2();
            if (dist2 < nearestDist2) {
                nearestDist2 = dist2;
                nearest = k;
            }
        }
        if (nearest < 0) continue;
        const SavedPoint& s = saved[nearest];
        p.m_appliedImpulse = s.impulse;
        // The rebuilt point would otherwise look new at every step, so its age is carried on by
        // hand.
        p.m_lifeTime = s.lifeTime + 1;
        // Friction keeps its directions only while they still lie in the contact plane: a direction
        // cached under an older normal would hold the bodies against separating.
        const btVector3& n = p.m_normalWorldOnB;
        btVector3 dir1 = s.frictionDir1 - n * n.dot(s.frictionDir1);
        // The saved direction has unit length, so its squared length after projection is the
        // squared cosine of its tilt out of the plane. The 0.9 limit accepts about 18 degrees;
        // beyond that the normal impulse is kept but friction starts afresh.
        if (!(s.flags & BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED) || dir1.length2() < btScalar(0.9)) continue;
        dir1.normalize();
        p.m_lateralFrictionDir1 = dir1;
        p.m_lateralFrictionDir2 = dir1.cross(n).normalized();
        p.m_appliedImpulseLateral1 = s.lateral1;
        p.m_appliedImpulseLateral2 = s.lateral2;
        p.m_contactPointFlags = s.flags;
    }
}

void CoinContactAlgorithm::RunFallback(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                       const btDispatcherInfo& info, btManifoldResult* result) {
    // Built on first need and then reused. Passing manifold_ makes it write to the shared manifold
    // instead of allocating its own.
    if (!fallback_) {
        btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 0);
        ci.m_manifold = manifold_;
        void* memory = btAlignedAlloc(sizeof(btConvexConvexAlgorithm), 16);
        fallback_ = new (memory) btConvexConvexAlgorithm(manifold_, ci, body0, body1, pdSolver_, 0, 3);
    }
    fallback_->processCollision(body0, body1, info, result);
    // Given our manifold, the convex-convex algorithm no longer refreshes its points itself.
    result->refreshContactPoints();
}

btScalar CoinContactAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                                     btManifoldResult*) {
    // A fraction of 1 means no impact within the motion, so this pair never shortens a continuous
    // collision move.
    return btScalar(1);
}

void CoinContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void CoinContactAlgorithm::MarkOffsetWrapper(btCompoundShape& wrapper) { wrapper.setUserIndex(kOffsetWrapperTag); }

const btCollisionShape* CoinContactAlgorithm::Unwrapped(const btCollisionShape* shape) {
    // The type is tested as well as the tag, since another shape may carry the same user index. A
    // tagged compound without exactly one child comes back as itself, which callers read as not
    // wrapped.
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE || shape->getUserIndex() != kOffsetWrapperTag) return shape;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    return compound->getNumChildShapes() == 1 ? compound->getChildShape(0) : shape;
}

btCollisionAlgorithm* CoinContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    const btCollisionShape* shape0 = body0->getCollisionShape();
    const btCollisionShape* shape1 = body1->getCollisionShape();
    const bool wrapped = Unwrapped(shape0) != shape0 || Unwrapped(shape1) != shape1;
    // A wrapped shape that arrives with a manifold also goes to the defaults, looked up by the
    // outer types, because the convex-convex branch below cannot take a compound.
    if (ClassifyPair(Unwrapped(shape0), Unwrapped(shape1)) == CoinPair::None || (wrapped && ci.m_manifold)) {
        // Not ours (a real compound, or a coin inside one): Bullet's algorithm for these shapes.
        return defaults->getCollisionAlgorithmCreateFunc(shape0->getShapeType(), shape1->getShapeType())
            ->CreateCollisionAlgorithm(ci, body0, body1);
    }
    if (ci.m_manifold) {
        // A child of a compound shares its parent's manifold, which must not be rebuilt per child.
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
        return new (memory) btConvexConvexAlgorithm(ci.m_manifold, ci, body0, body1, pdSolver, 0, 3);
    }
    // Our own allocation: the dispatcher's pool is sized for Bullet's algorithms, and frees
    // anything outside the pool with btAlignedFree.
    void* memory = btAlignedAlloc(sizeof(CoinContactAlgorithm), 16);
    // The outer wrappers are passed on as they are; processCollision unwraps them on each call, as
    // the child's world pose changes with the body.
    return new (memory) CoinContactAlgorithm(ci, body0, body1, pdSolver);
}

}  // namespace eng::phys::bt
