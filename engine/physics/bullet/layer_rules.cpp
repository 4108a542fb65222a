/*
 * Decides which pairs of bodies may collide, from a table of layer bit masks and the trigger and
 * motion flags in the bodies' records. The broadphase callback and the dispatcher both turn their
 * Bullet objects into records and ask PairAllowed, so the two stages agree. Both hold the matrix
 * by reference: it must outlive them, and a changed rule counts from the next query.
 */
#include "engine/physics/bullet/layer_rules.hpp"

namespace eng::phys::bt {

void LayerMatrix::Set(int a, int b, bool collide) {
    // Clamping keeps the shifts below 32 bits: layer 40 acts as 31, layer -1 as 0.
    a = Clamp(a);
    b = Clamp(b);
    if (collide) {
        // Both rows change together so that Get gives the same answer in either order: Set(2, 5,
        // true) sets bit 5 of row 2 and bit 2 of row 5.
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

bool PairAllowed(const BodyRecord& a, const BodyRecord& b, const LayerMatrix& layers) {
    if (!layers.Get(a.layer, b.layer)) return false;
    if (a.isTrigger || b.isTrigger) {
        if (a.isTrigger && b.isTrigger) return false;
        // Exactly one of the two is a trigger here, so the other one's type decides.
        const BodyRecord& other = a.isTrigger ? b : a;
        return !other.IsStatic();
    }
    // Something in the pair must respond to contacts.
    return a.IsDynamic() || b.IsDynamic();
}

bool LayerFilterCallback::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const BodyRecord* a = RecordOf(o0);
    const BodyRecord* b = RecordOf(o1);
    if (!a || !b) return false;
    return PairAllowed(*a, *b, layers_);
}

bool LayerDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    const BodyRecord* a = RecordOf(body0);
    const BodyRecord* b = RecordOf(body1);
    if (!a || !b || !PairAllowed(*a, *b, layers_)) return false;
    // Two resting bodies (frozen or asleep) have nothing to tell each other.
    if (!body0->isActive() && !body1->isActive()) return false;
    return body0->checkCollideWith(body1);
}

}  // namespace eng::phys::bt
