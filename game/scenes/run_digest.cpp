/*
 * Folds the run's counters, the pusher's angle and the coins' positions into one 64-bit hash and
 * returns it as hex text. The values go in as a bare sequence, so adding, dropping or reordering a
 * Mix call changes the digest and breaks comparison with digests already recorded.
 */
#include "game/scenes/run_digest.hpp"

#include <cstdio>
#include <cstring>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/state/game_state.hpp"

namespace game {
namespace {

void Mix(uint64_t& h, uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;  // FNV-1a
    }
}

uint64_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

std::string StateDigest(const GameState& state, eng::Scene& scene) {
    uint64_t h = 1469598103934665603ull;
    const Globals& g = state.globals;
    Mix(h, static_cast<uint64_t>(state.wallet.Balance()));
    for (int32_t w : g.win) Mix(h, static_cast<uint64_t>(w));
    Mix(h, static_cast<uint64_t>(g.slotMode()));
    Mix(h, static_cast<uint64_t>(g.feverTime()));
    Mix(h, static_cast<uint64_t>(g.goalBonus));
    Mix(h, static_cast<uint64_t>(g.fieldBall()));
    Mix(h, static_cast<uint64_t>(g.ballBuf()));
    for (LotteryKind lot : g.GetLottaryAll()) Mix(h, static_cast<uint64_t>(lot));
    Mix(h, Bits(state.pusher.angle));
    // The coins count in the order the scene returns them: the same places in another order give
    // another digest.
    for (const eng::GameObject* coin : scene.FindAllWithTag(Globals::TAG_COIN)) {
        const eng::vec3 p = coin->Position();
        Mix(h, Bits(p.x));
        Mix(h, Bits(p.y));
        Mix(h, Bits(p.z));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace game
