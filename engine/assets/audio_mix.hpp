#pragma once
// Putting sounds together: mixing at offsets (straight or wrapped round a loop), gain, peak
// control, gentle saturation and echo.
#include "engine/assets/audio_signal.hpp"

namespace eng::assets {

// Adds `src` times `gain` into `dst` starting at `atFrame`, lengthening `dst` as needed.
void MixInto(Signal& dst, const Signal& src, size_t atFrame, float gain = 1.0f);
// As MixInto, but whatever runs past the end of `dst` wraps to its beginning, so a loop's last
// notes ring on into its first bars and the loop point is seamless.
void MixIntoLooped(Signal& dst, const Signal& src, size_t atFrame, float gain = 1.0f);
// `b` after `a`, overlapping by `overlapSeconds`.
Signal Concat(const Signal& a, const Signal& b, float overlapSeconds = 0.0f);

void Scale(Signal& signal, float gain);
float Peak(const Signal& signal);
// Scales so the loudest sample is `peak` (does nothing to silence).
void NormalizePeak(Signal& signal, float peak);
// Smooth tanh saturation: quiet samples pass unchanged, loud ones bend towards 1 / drive (drive is
// at least 1), so the result never exceeds full scale.
void SoftClip(Signal& signal, float drive = 1.0f);
// Repeats of the sound every `delaySeconds`, each `feedback` times the last, mixed in at `wet`.
// With `looped` the repeats wrap round the end, for music loops.
void Echo(Signal& signal, float delaySeconds, float feedback, float wet, bool looped = false);

}  // namespace eng::assets
