#include "engine/scene/picking.hpp"

#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

bool PickFromScreen(const Scene& scene, vec2 pixel, vec2 screenSize, float maxDistance, uint32_t layerMask,
                    PickHit& hit) {
    CameraComponent* camera = MainCamera(scene);
    if (!camera) return false;
    const Ray ray = ScreenPointToRay(camera->Object(), *camera, pixel, screenSize);
    phys::RayHit h;
    if (!scene.Physics().RayCast(ray.origin, ray.direction, maxDistance, layerMask, h)) return false;
    hit.object = scene.ObjectOfBody(h.body);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return hit.object != nullptr;
}

}  // namespace eng
