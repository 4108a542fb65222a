#pragma once
// A digest of a run's state, noted in a recording every kDigestEveryFrames frames so a replay can
// tell where it stopped repeating the run: the clock alone repeats for any seed (the physics step
// is fixed), the coins and the balance do not.
#include <cstdint>
#include <string>

namespace eng {
class Scene;
}

namespace game {

struct GameState;

// A second of play: a replay that parts is told within a second of where, at a cost the
// recording does not notice.
inline constexpr uint64_t kDigestEveryFrames = 60;

// The shared state and every coin's place, as 16 hex digits.
std::string StateDigest(const GameState& state, eng::Scene& scene);

}  // namespace game
