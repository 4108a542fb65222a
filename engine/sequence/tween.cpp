/*
 * Pure curves from progress to eased progress; halfway through, InOutCos gives 0.5 while OutCubic
 * is already at 0.875.
 */
#include "engine/sequence/tween.hpp"

#include <cmath>

namespace eng::ease {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

float Linear(float t) { return t; }

float InOutCos(float t) { return 0.5f - 0.5f * std::cos(kPi * t); }

float OutCubic(float t) {
    const float rest = 1.0f - t;
    return 1.0f - rest * rest * rest;
}

}  // namespace eng::ease
