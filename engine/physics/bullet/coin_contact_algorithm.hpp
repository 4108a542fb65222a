#pragma once
// A contact path for flat cylinders (coins) against each other and against boxes, registered with
// Bullet's dispatcher in place of its general convex-convex algorithm for those shape pairs.
//
// Coins in a pile touch face to face, face to box, or rim to face. Those cases have exact answers
// found in a few dot products: a whole contact patch (up to four points, each with its own depth) in
// one pass, where the general algorithm finds one point per step by GJK/EPA and builds a patch over
// several steps, which is slow and lets stacks sink. Whatever is not one of those cases (mostly rim
// against rim) goes to Bullet's convex-convex algorithm on the same manifold.
//
// The manifold is rebuilt each step; warm-start impulses carry over from the nearest previous point,
// so stacks keep their accumulated support.
//
// A body whose centre of mass is moved off its shape's origin wears its shape inside a one-child
// compound (see MarkOffsetWrapper); such a coin is still a coin here, seen through its wrapper.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionConfiguration;
class btCollisionShape;
class btCompoundShape;
class btConvexPenetrationDepthSolver;
class btPersistentManifold;

namespace eng::phys::bt {

class CoinContactAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CoinContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, btConvexPenetrationDepthSolver* pdSolver);
    ~CoinContactAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                   btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Registered for cylinder and box pairs, and for compounds against those: pairs that are not
    // coin pairs once offset wrappers are looked through go to the configuration's own algorithms.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        CreateFunc(btConvexPenetrationDepthSolver* pdSolver, btCollisionConfiguration* defaults)
            : pdSolver(pdSolver), defaults(defaults) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        btConvexPenetrationDepthSolver* pdSolver;
        btCollisionConfiguration* defaults;
    };

    // Marks a one-child compound that only moves its child off the centre of mass.
    static void MarkOffsetWrapper(btCompoundShape& wrapper);
    // The shape inside an offset wrapper, or the shape itself.
    static const btCollisionShape* Unwrapped(const btCollisionShape* shape);

private:
    void RunFallback(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                     const btDispatcherInfo& info, btManifoldResult* result);

    btPersistentManifold* manifold_ = nullptr;
    btCollisionAlgorithm* fallback_ = nullptr;
    btConvexPenetrationDepthSolver* pdSolver_;
};

}  // namespace eng::phys::bt
