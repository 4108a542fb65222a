#pragma once
// World conventions, used everywhere:
// - Y is up; an object's forward is its local +Z and its right is local +X. A camera looks along
//   its own +Z.
// - Euler angles are in degrees, applied about Z first, then X, then Y: R = Ry * Rx * Rz.
//   Reading a rotation back as Euler angles gives each angle in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

quat QuatFromEuler(vec3 degrees);
vec3 EulerFromQuat(const quat& q);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

inline vec3 Forward(const quat& q) { return q * vec3(0.0f, 0.0f, 1.0f); }
inline vec3 Right(const quat& q) { return q * vec3(1.0f, 0.0f, 0.0f); }
inline vec3 Up(const quat& q) { return q * vec3(0.0f, 1.0f, 0.0f); }

mat4 ComposeTRS(vec3 position, const quat& rotation, vec3 scale);

}  // namespace eng
