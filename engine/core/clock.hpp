#pragma once
// Game time and real time are separate clocks. Game time moves only in whole physics steps of
// kStep seconds (so every timing is the same at any frame rate); real time moves per frame and
// ignores the time scale.
#include <cstdint>

namespace eng {

struct Clock {
    static constexpr float kStep = 0.02f;
    static constexpr double kStepD = 0.02;

    uint64_t step = 0;   // physics steps begun; during step k's callbacks this is k
    uint64_t frame = 0;  // frames begun
    double realTime = 0.0;
    float realDelta = 0.0f;     // real seconds of the current frame
    float timeScale = 1.0f;     // game seconds per real second
    int maxStepsPerFrame = 8;   // a slow frame drops game time rather than spiralling
    double accumulator = 0.0;   // game seconds not yet stepped

    // Game seconds: the time the current step reaches (k * 0.02), or that the last step reached.
    double GameTime() const { return static_cast<double>(step) * kStepD; }
    // Fraction of a step the render lags behind the simulation, for interpolation.
    float Alpha() const { return static_cast<float>(accumulator / kStepD); }
};

}  // namespace eng
