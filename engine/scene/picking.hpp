#pragma once
// Picking scene objects with the pointer: a ray from the main camera through a screen point.
#include <cstdint>

#include "engine/core/math.hpp"

namespace eng {

class GameObject;
class Scene;

struct PickHit {
    GameObject* object = nullptr;
    vec3 point{0.0f};
    vec3 normal{0.0f};
    float distance = 0.0f;
};

// Casts from the scene's main camera through `pixel` (origin bottom-left of a screen of
// `screenSize`) and reports the nearest solid body (triggers are not hit) on the layers in
// `layerMask`. False when nothing is hit or the scene has no camera.
bool PickFromScreen(const Scene& scene, vec2 pixel, vec2 screenSize, float maxDistance, uint32_t layerMask,
                    PickHit& hit);

// The window pixel (origin bottom-left) where a world point appears through the scene's main
// camera; false when there is no camera or the point is behind it.
bool ScreenPointOf(const Scene& scene, vec3 world, vec2 screenSize, vec2& pixel);

}  // namespace eng
