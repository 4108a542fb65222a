#pragma once
// A value moved over whole physics steps, for the animations a sequence plays:
//
//   auto open = [&](float y) { lid.SetLocalPosition(vec3(0.0f, y, 0.0f)); };
//   co_await Tween(0.0f, LID_UP, 20, ease::OutCubic, open);   // 20 steps, 0.4 s
//
// `steps` waits of one physics step each. Before each wait the value for progress k / steps
// (k = 0 .. steps - 1), eased, is applied; after the last wait the end value itself is applied,
// not a value computed from it, so a tween always comes to rest exactly on `to` however the ease
// or the arithmetic rounds. steps <= 0 applies the end value at once, without waiting.
//
// Progress counts whole steps, so a tween of n steps takes n steps. A loop that adds a float step
// to a float progress instead takes as many as single precision happens to allow (a step of 0.01
// runs 101 times, not 100): where an animation's exact count of applications matters, keep that
// loop as it is written.
//
// A tween that is stopped (its sequence stopped, its scene gone) leaves the value where it was:
// it never touches its target after its sequence ends.
//
// g++ 12: bind the apply lambda to a local before the co_await, as above (see sequence.hpp).
#include <type_traits>
#include <utility>

#include "engine/sequence/sequence.hpp"

namespace eng {

namespace ease {

// Maps progress in [0, 1] to eased progress, 0 at 0 and 1 at 1.
using Fn = float (*)(float);

float Linear(float t);
float InOutCos(float t);  // slow at both ends: (1 - cos(pi t)) / 2
float OutCubic(float t);  // quick start, soft landing: 1 - (1 - t)^3

}  // namespace ease

// The eased progress of step k of n (k < n): what a tween applies before its k-th wait.
inline float TweenProgress(int k, int steps, ease::Fn ease) {
    return ease(static_cast<float>(k) / static_cast<float>(steps));
}

// Calls apply(p) with eased progress p, then apply(1.0f) on the last step.
template <class Apply>
Task<> Tween(int steps, ease::Fn ease, Apply apply) {
    static_assert(std::is_invocable_v<Apply&, float>, "apply takes the eased progress");
    for (int k = 0; k < steps; ++k) {
        apply(TweenProgress(k, steps, ease));
        co_await NextStep();
    }
    apply(1.0f);
}

// Calls apply(v) with v moving from `from` to `to` (anything with + - and * float: a float, a
// glm vector or colour), then apply(to) on the last step.
template <class T, class Apply>
Task<> Tween(T from, T to, int steps, ease::Fn ease, Apply apply) {
    static_assert(std::is_invocable_v<Apply&, const T&>, "apply takes the value");
    for (int k = 0; k < steps; ++k) {
        const T value = from + (to - from) * TweenProgress(k, steps, ease);
        apply(value);
        co_await NextStep();
    }
    apply(to);
}

}  // namespace eng
