#pragma once
// Camera projection shared by the renderers and by anything that needs to know where a world point
// lands on screen (pointer picking, screenshot checks).
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_frame.hpp"
#include "engine/ui/canvas_mapping.hpp"

namespace eng::render {

// The camera's field of view is the one of the portrait reference shape. A narrower window (a tall
// phone) widens the vertical angle so the table's sides stay in view; a wider window keeps the
// vertical angle and simply sees more to the sides.
inline float EffectiveFovY(const Camera& camera, float aspect) {
    const float referenceAspect = ui::kReferenceCanvas.x / ui::kReferenceCanvas.y;
    float fov = glm::radians(camera.fovYDegrees);
    if (aspect > 0.0f && aspect < referenceAspect)
        fov = 2.0f * std::atan(std::tan(fov * 0.5f) * referenceAspect / aspect);
    return fov;
}

inline glm::mat4 ProjectionFor(const Camera& camera, float aspect) {
    return glm::perspective(EffectiveFovY(camera, aspect), aspect > 0.0f ? aspect : 1.0f, camera.nearPlane,
                            camera.farPlane);
}

// Window pixels (origin bottom-left) of a world point; z is the depth in 0..1, and a point behind
// the camera gets z > 1.
inline glm::vec3 WorldToWindow(const Camera& camera, glm::vec2 windowSize, glm::vec3 world) {
    glm::vec4 clip = ProjectionFor(camera, windowSize.x / windowSize.y) * camera.view * glm::vec4(world, 1.0f);
    if (clip.w <= 0.0f) return {0.0f, 0.0f, 2.0f};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * windowSize.x, (ndc.y * 0.5f + 0.5f) * windowSize.y, ndc.z * 0.5f + 0.5f};
}

}  // namespace eng::render
