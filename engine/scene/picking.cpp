/*
 * Links screen pixels and the scene in both directions through the main camera: one function casts
 * a physics ray and turns the body it hits into an object, the other projects a world point back
 * to a pixel.
 */
#include "engine/scene/picking.hpp"

#include <cmath>

#include "engine/render/projection.hpp"
#include "engine/scene/game_object.hpp"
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
    // A body whose object is already marked destroyed maps to null, so this can return false with
    // the point, normal and distance filled in.
    return hit.object != nullptr;
}

bool ScreenPointOf(const Scene& scene, vec3 world, vec2 screenSize, vec2& pixel) {
    CameraComponent* camera = MainCamera(scene);
    if (!camera || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return false;
    const GameObject& eye = camera->Object();
    // The inverse of ScreenPointToRay: into the camera's frame (looking along its +Z), then onto
    // the image plane at unit distance.
    const vec3 local = glm::inverse(eye.Rotation()) * (world - eye.Position());
    // Also keeps the divisions below away from zero depth.
    if (local.z <= 0.0f) return false;
    const float aspect = screenSize.x / screenSize.y;
    render::Camera cam;
    cam.fovYDegrees = camera->fieldOfView;
    const float t = std::tan(render::EffectiveFovY(cam, aspect) * 0.5f);
    const float ndcX = local.x / (local.z * t * aspect);
    const float ndcY = local.y / (local.z * t);
    // With t = 1 on an 800x400 screen, local (1, 0, 2) gives ndcX 0.25 and pixel (500, 200).
    // Points outside the view give pixels off the screen, still with true.
    pixel = vec2((ndcX + 1.0f) * 0.5f * screenSize.x, (ndcY + 1.0f) * 0.5f * screenSize.y);
    return true;
}

}  // namespace eng
