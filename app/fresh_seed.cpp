#include "app/fresh_seed.hpp"

#include <chrono>
#include <random>

namespace app {

uint64_t FreshSeed() {
    // The wall clock alone repeats for two runs started in the same tick (a script's loop).
    uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed ^= (static_cast<uint64_t>(device()) << 32) | device();
    } catch (...) {
        // No entropy source here: the clock will do.
    }
    return seed;
}

}  // namespace app
