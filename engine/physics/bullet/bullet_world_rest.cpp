// Resting bodies. Bullet puts whole islands to sleep, but a pushed pile is one island that never
// sleeps; here each dynamic body rests on its own. A body that has been calm for a while, is not
// within reach of a moving kinematic body and is not pressed into anything, is frozen in place: it
// keeps its pose, takes no part in the solver (to the others it is as solid as a static) and pairs of
// frozen bodies skip the narrowphase. It wakes when a moving kinematic body or a fast awake body comes
// within its bounds, when an awake body presses into it or is squeezed against it, when a body near
// it appears, vanishes or is teleported, or when it is touched through the API.
#include <algorithm>

#include "engine/physics/bullet/bullet_world.hpp"

namespace eng::phys::bt {

namespace {

constexpr btScalar kCalmSpeed = btScalar(0.03);  // m/s
constexpr btScalar kCalmSpin = btScalar(0.3);    // rad/s
constexpr int kCalmStepsToFreeze = 30;
constexpr btScalar kDisturbingSpeed = btScalar(0.1);  // m/s
constexpr btScalar kDisturbingSpin = btScalar(1.0);   // rad/s
// Contacts under a pile's weight sink a few millimetres into each other; a body pressed deeper is
// still being pushed and does not freeze.
constexpr btScalar kRestingDepth = btScalar(0.006);  // m
// A frozen body pressed this deep by an awake one is in the way: it wakes and gives way, instead of
// standing as a wall that the other is squeezed into.
constexpr btScalar kPressedDepth = btScalar(0.006);  // m
// An awake body this deep in anything may be squeezed between frozen ones: those touching it wake.
constexpr btScalar kSqueezedDepth = btScalar(0.01);  // m
// A woken body's warm start that would move it faster than this in one substep (ten times what its
// weight gives it), or spin it faster than this, does not hold it at rest: it was made stale by a
// squeeze while the body was frozen (see ForgetWarmStartsOfWoken).
constexpr btScalar kThrowSpeed = btScalar(1.0);  // m/s
constexpr btScalar kThrowSpin = btScalar(5.0);   // rad/s
// A squeeze runs through a few awake bodies at most; each pass follows it one body further.
constexpr int kSqueezePasses = 4;

bool MovingKinematic(const BodyRecord& r) {
    return r.IsKinematic() && !r.isTrigger &&
           (!r.body->getLinearVelocity().fuzzyZero() || !r.body->getAngularVelocity().fuzzyZero());
}

bool Disturbing(const BodyRecord& r) {
    if (r.isTrigger) return false;
    if (r.IsKinematic()) return MovingKinematic(r);
    if (!r.IsDynamic() || r.frozen) return false;
    return r.body->getLinearVelocity().length2() > kDisturbingSpeed * kDisturbingSpeed ||
           r.body->getAngularVelocity().length2() > kDisturbingSpin * kDisturbingSpin;
}

}  // namespace

void BulletWorld::Freeze(BodyRecord& r) {
    r.body->setLinearVelocity(btVector3(0, 0, 0));
    r.body->setAngularVelocity(btVector3(0, 0, 0));
    r.frozen = true;
    ApplyBodyType(r);
}

void BulletWorld::Thaw(BodyRecord& r) {
    r.calmSteps = 0;
    if (!r.frozen || r.held) return;
    r.frozen = false;
    ApplyBodyType(r);
    woken_.push_back(r.id);
}

// A contact's warm start is the impulse that solved it last substep, a good guess while the problem
// stays the same. A frozen body stands as a static, and a static can take any push: an awake coin
// caught between it and another immovable body (a second frozen one, a wall, the floor) is pressed
// from both sides by impulses that balance, so the solver never sees them and they grow step after
// step (on the table, 110 and 824 on single contacts after a few minutes, where a coin's weight over
// a substep is 0.1), while the frozen body's own contacts with its other neighbours keep what they
// held when it froze. Once it wakes, its warm start no longer balances: it and the coins around it
// are thrown at 10-28 m/s in one step, faster than the solver's iterations can take it back.
// So the warm start of each woken body is checked against rest: the impulses its contacts would give
// it must leave it about still, as they do for a body woken in a pile that only carries its load.
// One that would be thrown starts its contacts from nothing, and the bodies on their other ends are
// checked in turn, which follows a squeeze through the awake bodies it runs through. Starting every
// woken body from nothing instead let each woken pile sag for a step, faster than the speed that
// wakes its neighbours, and the waking spread (on the coin bench at 1,000 coins 244 awake bodies
// became 336). Checked, the piles that used to wake thrown and wake their neighbours in turn now
// wake still, and 100 stay awake.
void BulletWorld::ForgetWarmStartsOfWoken(float dt) {
    if (woken_.empty()) return;
    checking_.clear();
    seen_.clear();
    for (BodyId id : woken_) {
        BodyRecord* r = Find(id);
        if (!r || r->frozen || r->squeeze.seen || !r->body->isInWorld()) continue;
        r->squeeze.seen = r->squeeze.checking = true;
        checking_.push_back(r);
        seen_.push_back(r);
    }
    woken_.clear();
    const btVector3 fall = gravity_ * (dt / static_cast<btScalar>(std::max(1, substeps_)));
    const int count = dispatcher_->getNumManifolds();
    for (int pass = 0; pass < kSqueezePasses && !checking_.empty(); ++pass) {
        for (BodyRecord* r : checking_) r->squeeze.impulse = r->squeeze.torque = btVector3(0, 0, 0);
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
            BodyRecord* a = RecordOf(m->getBody0());
            BodyRecord* b = RecordOf(m->getBody1());
            if (!a || !b || (!a->squeeze.checking && !b->squeeze.checking)) continue;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& c = m->getContactPoint(p);
                // What the point gives body 0; body 1 takes the opposite.
                const btVector3 j = c.m_normalWorldOnB * c.m_appliedImpulse + c.m_lateralFrictionDir1 * c.m_appliedImpulseLateral1 +
                                    c.m_lateralFrictionDir2 * c.m_appliedImpulseLateral2;
                if (a->squeeze.checking) {
                    a->squeeze.impulse += j;
                    a->squeeze.torque += (c.getPositionWorldOnA() - a->body->getCenterOfMassPosition()).cross(j);
                }
                if (b->squeeze.checking) {
                    b->squeeze.impulse -= j;
                    b->squeeze.torque -= (c.getPositionWorldOnB() - b->body->getCenterOfMassPosition()).cross(j);
                }
            }
        }
        bool anyThrown = false;
        for (BodyRecord* r : checking_) {
            const btRigidBody& body = *r->body;
            const btVector3 kick = r->squeeze.impulse * body.getInvMass() + fall;
            const btVector3 spin = body.getInvInertiaTensorWorld() * r->squeeze.torque;
            r->squeeze.thrown = kick.length2() > kThrowSpeed * kThrowSpeed || spin.length2() > kThrowSpin * kThrowSpin;
            anyThrown = anyThrown || r->squeeze.thrown;
        }
        next_.clear();
        if (anyThrown) {
            for (int i = 0; i < count; ++i) {
                btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
                BodyRecord* a = RecordOf(m->getBody0());
                BodyRecord* b = RecordOf(m->getBody1());
                if (!a || !b || (!a->squeeze.thrown && !b->squeeze.thrown)) continue;
                for (int p = 0; p < m->getNumContacts(); ++p) {
                    btManifoldPoint& c = m->getContactPoint(p);
                    c.m_appliedImpulse = 0;
                    c.m_appliedImpulseLateral1 = 0;
                    c.m_appliedImpulseLateral2 = 0;
                }
                for (BodyRecord* r : {a, b}) {
                    if (r->squeeze.seen || !r->IsDynamic() || r->frozen || m->getNumContacts() == 0) continue;
                    r->squeeze.seen = true;
                    next_.push_back(r);
                    seen_.push_back(r);
                }
            }
        }
        for (BodyRecord* r : checking_) r->squeeze.checking = r->squeeze.thrown = false;
        checking_.swap(next_);
        for (BodyRecord* r : checking_) r->squeeze.checking = true;
    }
    for (BodyRecord* r : checking_) r->squeeze.checking = false;
    for (BodyRecord* r : seen_) r->squeeze.seen = false;
}

void BulletWorld::UpdateResting() {
    toThaw_.clear();
    // Who is near whom: the broadphase pairs. Most pairs of a calm pile join two bodies at rest
    // (frozen or static), which can neither wake nor mark each other: they are passed over on the
    // objects' activation alone, before their records are read.
    btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* objectA = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!objectA->isActive() && !objectB->isActive()) continue;
        BodyRecord* a = RecordOf(objectA);
        BodyRecord* b = RecordOf(objectB);
        if (!a || !b || a->isTrigger || b->isTrigger) continue;
        for (int side = 0; side < 2; ++side) {
            BodyRecord& self = side == 0 ? *a : *b;
            const BodyRecord& other = side == 0 ? *b : *a;
            if (!self.IsDynamic()) continue;
            if (self.frozen) {
                if (Disturbing(other)) toThaw_.push_back(&self);
            } else if (MovingKinematic(other)) {
                self.nearMover = true;
            }
        }
    }
    // Who presses into whom: the contacts, in one walk that also gathers the step's contact figures,
    // the trigger pairs for the trigger tracker, and the pairs of a frozen body with an awake one,
    // which the squeeze rule reads once every body's deepest contact is known.
    contactTally_ = {};
    mixedPairs_.clear();
    triggerPairs_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        BodyRecord* a = RecordOf(m->getBody0());
        BodyRecord* b = RecordOf(m->getBody1());
        if (!a || !b) continue;
        const bool mixed = a->frozen != b->frozen && m->getNumContacts() > 0;
        if (a->isTrigger || b->isTrigger) {
            // A trigger presses nothing, but a frozen one (a dynamic volume) still wakes for a
            // squeezed body as any frozen body does.
            if (a->isTrigger != b->isTrigger) triggerPairs_.push_back(m);
            if (mixed) mixedPairs_.push_back(m);
            continue;
        }
        btScalar deepest = 0;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btScalar d = m->getContactPoint(p).getDistance();
            deepest = std::min(deepest, d);
            if (d < 0) ++contactTally_.penetrating;
        }
        contactTally_.deepest = std::min(contactTally_.deepest, deepest);
        a->deepestContact = std::min(a->deepestContact, deepest);
        b->deepestContact = std::min(b->deepestContact, deepest);
        if (a->frozen == b->frozen) continue;
        if (!(a->frozen ? b : a)->IsStatic() && deepest < -kPressedDepth) toThaw_.push_back(a->frozen ? a : b);
        if (mixed) mixedPairs_.push_back(m);
    }
    for (const btPersistentManifold* m : mixedPairs_) {
        BodyRecord* a = RecordOf(m->getBody0());
        BodyRecord* b = RecordOf(m->getBody1());
        const BodyRecord& other = a->frozen ? *b : *a;
        if (other.IsDynamic() && other.deepestContact < -kSqueezedDepth) toThaw_.push_back(a->frozen ? a : b);
    }
    for (BodyRecord* r : toThaw_) Thaw(*r);

    awakeCount_ = frozenCount_ = 0;
    ForEachInWorld([this](BodyRecord& r) {
        if (!r.IsDynamic()) return;
        if (!r.frozen) {
            const bool calm = !r.nearMover && r.deepestContact > -kRestingDepth &&
                              r.body->getLinearVelocity().length2() < kCalmSpeed * kCalmSpeed &&
                              r.body->getAngularVelocity().length2() < kCalmSpin * kCalmSpin;
            r.nearMover = false;
            r.deepestContact = 0;
            r.calmSteps = calm ? r.calmSteps + 1 : 0;
            if (r.calmSteps >= kCalmStepsToFreeze) Freeze(r);
        }
        ++(r.frozen ? frozenCount_ : awakeCount_);
    });
}

void BulletWorld::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeInBox(lo, hi);
}

void BulletWorld::WakeInBox(const btVector3& lo, const btVector3& hi) {
    struct Collect : btBroadphaseAabbCallback {
        std::vector<BodyRecord*>* out = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            BodyRecord* r = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (r && r->frozen) out->push_back(r);
            return true;
        }
    } collect;
    toThaw_.clear();
    collect.out = &toThaw_;
    // A small allowance, so that a body resting on this one is found too.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(lo - pad, hi + pad, collect);
    for (BodyRecord* r : toThaw_) Thaw(*r);
}

void BulletWorld::WakeAll() {
    for (Slot& slot : slots_) {
        if (slot.record && slot.record->frozen) Thaw(*slot.record);
    }
}

}  // namespace eng::phys::bt
