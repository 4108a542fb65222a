/*
 * Produces a repeatable stream of pseudo-random numbers from one seed. Seed expands the 64-bit
 * seed into the 128-bit state, NextU32 advances that state, and Value01 and the Range functions
 * draw through it, so the order of calls affects every later result.
 */
#include "engine/core/random.hpp"

namespace eng {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31, since shifting a 32-bit value by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never leaves zero
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely, whatever the span.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // With a span of 10 the limit is 4294967290, so the top 6 of the 2^32 possible draws are drawn
    // again.
    do {
        r = NextU32();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::Value01() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1.0 reachable.
    return UnitFromBits(NextU32());
}

float Random::Range(float a, float b) {
    const float u = Value01();
    // a + (b - a) can round to a value other than b, so the end is returned directly.
    if (u >= 1.0f) return b;
    return a + (b - a) * u;
}

}  // namespace eng
