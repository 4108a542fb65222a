#pragma once
// The game's one seeded generator. The seed is a setting, so a run can be replayed exactly; the
// algorithm is our own (xoshiro128**) so native and web builds draw the same numbers.
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();

    // Uniform integer in [a, b); returns a when the range is empty.
    int Range(int a, int b);
    // Uniform float in [a, b], both ends reachable.
    float Range(float a, float b);
    // Uniform in [0, 1], both ends reachable.
    float Value01();
    // The [0, 1] mapping Value01 uses: 0 gives 0, all ones give exactly 1.
    static float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

private:
    uint32_t s_[4]{};
};

}  // namespace eng
