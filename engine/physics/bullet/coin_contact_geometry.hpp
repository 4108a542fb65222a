#pragma once
// Contact patches of flat cylinders (coins) with each other and with boxes, in closed form. Pure
// geometry on Bullet's vector types, so it can be tested without a world.
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace eng::phys::bt {

struct Cylinder {
    btVector3 center;
    btVector3 axis;   // unit, the cylinder's local Y
    btVector3 side;   // unit, the cylinder's local X: a stable reference direction in its face
    btScalar radius;
    btScalar halfHeight;
};

struct OrientedBox {
    btTransform frame;
    btVector3 half;
};

struct PatchPoint {
    btVector3 onA;
    btVector3 onB;
    btScalar depth;  // along the normal, negative when penetrating
};

struct ContactPatch {
    enum class Result { Separated, Touching, Unhandled };
    Result result = Result::Separated;
    btVector3 normal{0, 1, 0};  // unit, from A towards B
    PatchPoint points[4];
    int count = 0;

    void Add(const btVector3& onA, const btVector3& onB, btScalar depth) {
        if (count < 4) points[count++] = {onA, onB, depth};
    }
};

// Points farther apart than this are not reported; closer ones are (as speculative contacts when
// apart), so the solver sees a contact coming before it penetrates.
constexpr btScalar kSpeculativeDistance = btScalar(0.02);

ContactPatch CylinderCylinderPatch(const Cylinder& a, const Cylinder& b);
ContactPatch CylinderBoxPatch(const Cylinder& a, const OrientedBox& b);

}  // namespace eng::phys::bt
