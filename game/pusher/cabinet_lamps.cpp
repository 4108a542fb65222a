#include "game/pusher/cabinet_lamps.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/renderers.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The fever's warm gold and the lotteries' alternating magenta and cyan.
constexpr eng::vec3 kFeverColor{1.0f, 0.72f, 0.18f};
constexpr eng::vec3 kLotteryColors[2] = {{1.0f, 0.25f, 0.8f}, {0.25f, 0.95f, 1.0f}};

}  // namespace

CabinetLamps::Show CabinetLamps::ShowNow() const {
    const GameState& state = Ctx(*this).state;
    if (state.lottery.onStage != LotteryKind::NONE || !state.globals.canWinCoin || state.jackpot.isJackpot) return Show::Lottery;
    if (state.globals.slotMode() == Globals::SLOT_MODE_FEVER) return Show::Fever;
    return Show::Idle;
}

float CabinetLamps::Brightness(Show show, int place, double seconds) {
    switch (show) {
        case Show::Idle: {
            // A slow wave across the cabinet: never dark, brightest every fifth lamp in turn.
            const double wave = std::sin(kTwoPi * (seconds * 0.35 - place / 10.0));
            return static_cast<float>(0.45 + 0.25 * wave);
        }
        case Show::Fever: {
            // One lit lamp in three, stepping on twelve times a second.
            const int step = static_cast<int>(std::floor(seconds * 12.0));
            return ((place + 3 - step % 3) % 3) == 0 ? 1.0f : 0.18f;
        }
        case Show::Lottery: {
            // Pairs that swap four times a second.
            const int step = static_cast<int>(std::floor(seconds * 8.0));
            return ((place / 2 + step) % 2) == 0 ? 1.0f : 0.22f;
        }
    }
    return 0.0f;
}

void CabinetLamps::Light(const Lamp& lamp, float brightness, eng::vec3 color) const {
    if (lamp.bulb) lamp.bulb->SetColor(eng::vec4(color * (0.35f + 0.65f * brightness), 1.0f));
    if (lamp.halo) lamp.halo->color = eng::vec4(color, 0.75f * brightness * brightness);
}

void CabinetLamps::Update() {
    const Show show = ShowNow();
    const double seconds = GetEngine().GetClock().GameTime();
    for (const Lamp& lamp : lamps) {
        eng::vec3 color = lamp.color;
        if (show == Show::Fever) color = kFeverColor;
        if (show == Show::Lottery) color = kLotteryColors[(lamp.place / 2) % 2];
        Light(lamp, Brightness(show, lamp.place, seconds), color);
    }
}

}  // namespace game
