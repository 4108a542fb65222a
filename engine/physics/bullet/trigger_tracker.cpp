/*
 * Reduces a step's manifolds to a sorted list of distinct (trigger, other) pairs and reports those
 * absent from the previous step's list. Both lists must be ordered by Less, since the difference
 * is one merge pass; Forget only removes elements, which keeps that order.
 */
#include "engine/physics/bullet/trigger_tracker.hpp"

#include <algorithm>
#include <tuple>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/body_record.hpp"

namespace eng::phys::bt {

namespace {

bool Less(const TriggerEnter& a, const TriggerEnter& b) {
    return std::tie(a.trigger.index, a.trigger.generation, a.other.index, a.other.generation) <
           std::tie(b.trigger.index, b.trigger.generation, b.other.index, b.other.generation);
}

// One penetrating point is enough; points at distance 0 or 0.01 do not count, so a near miss is no
// entry.
bool Touching(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i) {
        if (m.getContactPoint(i).getDistance() < 0) return true;
    }
    return false;
}

}  // namespace

void TriggerTracker::Update(const std::vector<const btPersistentManifold*>& triggerManifolds) {
    current_.clear();
    for (const btPersistentManifold* m : triggerManifolds) {
        const BodyRecord* a = RecordOf(m->getBody0());
        const BodyRecord* b = RecordOf(m->getBody1());
        if (!Touching(*m)) continue;
        if (a->isTrigger) {
            current_.push_back({a->id, b->id});
        } else {
            current_.push_back({b->id, a->id});
        }
    }
    std::sort(current_.begin(), current_.end(), Less);
    // Duplicates must go before the difference, which counts copies: a pair twice in current_ and
    // once in previous_ would be reported as a new entry.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const TriggerEnter& x, const TriggerEnter& y) {
                                   return x.trigger == y.trigger && x.other == y.other;
                               }),
                   current_.end());
    enters_.clear();
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(enters_), Less);
    // The old list left in current_ is cleared by the next Update, which reuses its storage.
    std::swap(previous_, current_);
}

void TriggerTracker::Forget(BodyId id) {
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                   [id](const TriggerEnter& e) { return e.trigger == id || e.other == id; }),
                    previous_.end());
}

}  // namespace eng::phys::bt
