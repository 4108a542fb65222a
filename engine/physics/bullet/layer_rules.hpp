#pragma once
// Which pairs of bodies may touch: the layer matrix plus the rules of body types (two statics never
// meet, a trigger meets only bodies that move, two triggers never meet). The same rules run in the
// broadphase (for new pairs) and in the dispatcher (for pairs made before a rule changed).
#include <array>
#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/body_record.hpp"

namespace eng::phys::bt {

class LayerMatrix {
public:
    static constexpr int kLayers = 32;
    LayerMatrix() { masks_.fill(~0u); }
    void Set(int a, int b, bool collide);
    bool Get(int a, int b) const { return (masks_[Clamp(a)] >> Clamp(b)) & 1u; }

private:
    static int Clamp(int layer) { return layer < 0 ? 0 : (layer >= kLayers ? kLayers - 1 : layer); }
    std::array<uint32_t, kLayers> masks_;
};

bool PairAllowed(const BodyRecord& a, const BodyRecord& b, const LayerMatrix& layers);

class LayerFilterCallback : public btOverlapFilterCallback {
public:
    explicit LayerFilterCallback(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const LayerMatrix& layers_;
};

class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers)
        : btCollisionDispatcher(config), layers_(layers) {}
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

private:
    const LayerMatrix& layers_;
};

}  // namespace eng::phys::bt
