#include "game/lottery/continue_chance.hpp"

#include <cstddef>

namespace game {

namespace {
using State = BingoChanceState;
}

int32_t ContinueChancePrize(int32_t face) {
    switch (face) {
        case State::FACE_COIN_100: return 100;
        case State::FACE_COIN_150: return 150;
        case State::FACE_COIN_200: return 200;
        case State::FACE_COIN_300: return 300;
        case State::FACE_COIN_400: return 400;
        case State::FACE_COIN_500: return 500;
        default: return 0;
    }
}

ContinueChanceResult PlayContinueChance(State::Wheel& wheel, int32_t pocket) {
    ContinueChanceResult result;
    if (pocket < 1 || pocket > State::POCKET_COUNT) return result;
    int32_t& entered = wheel[static_cast<std::size_t>(pocket - 1)];
    result.face = entered;
    if (entered == State::FACE_END) {
        result.kind = ContinueChanceResult::Kind::End;
    } else if (entered == State::FACE_BIG_JPC) {
        result.kind = ContinueChanceResult::Kind::BigJackpotChance;
        wheel = State::FRESH_WHEEL;
    } else if (entered == State::FACE_COIN_500) {
        result.kind = ContinueChanceResult::Kind::TopPrize;
        result.coins = ContinueChancePrize(entered);
        wheel = State::FRESH_WHEEL;
    } else if (entered >= State::FACE_COIN_100 && entered < State::FACE_COIN_500) {
        result.kind = ContinueChanceResult::Kind::Prize;
        result.coins = ContinueChancePrize(entered);
        entered = State::FACE_END;
        // A wheel as the game makes it has its prize pockets on one face; a restored one may not.
        // Stepping stops at the top prize, so no pocket ever shows a face the machine has not got.
        for (int32_t& face : wheel)
            if (face != State::FACE_END && face != State::FACE_BIG_JPC && face < State::FACE_COIN_500) ++face;
    }
    return result;
}

}  // namespace game
