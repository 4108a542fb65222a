#pragma once
// The column of waiting lotteries on screen: one icon per queued entry, the next to run at the top,
// each later one 128 canvas units lower. It polls the queue's redraw flag and, when the queue has
// changed, fades the old column out and pops the new one in, icon by icon.
#include <array>
#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"
#include "game/state/globals.hpp"

namespace eng {
class GameObject;
}

namespace game {

class LottaryBuf : public eng::ComponentOf<LottaryBuf> {
public:
    static constexpr float POLL_SECONDS = 0.5f;
    static constexpr float ICON_GAP_SECONDS = 0.05f;  // between one icon's animation and the next
    static constexpr float SETTLE_SECONDS = 0.5f;     // after the column has gone, and after it came
    static constexpr float ICON_SPACING = 128.0f;     // canvas units between rows
    static constexpr float ANIMATION_STEP = 0.05f;    // progress per physics step: 20 frames

    // Scene wiring: the icon (a screen image) that copies are made from, and its picture by kind.
    eng::GameObject* lottaryPrefab = nullptr;
    std::array<eng::Sprite, 3> lottarySprite{};

    // Icon picture index of a kind: 0 bingo chance, 1 big jackpot chance, 2 square jackpot chance.
    static int IconIndex(LotteryKind kind);

    void Start() override;
    eng::Task<> LottaryBufChecker();
    eng::Task<> UpdateLottaryBuf();
    eng::Task<> CreateLottaryBuf(LotteryKind lot, int32_t index);
    // Holds the icon by id: the rebuild may already have destroyed it when its fade ends.
    eng::Task<> DeleteLottaryBuf(uint64_t iconId);

    // Rebuilds begun since the scene started.
    int64_t rebuilds = 0;
};

}  // namespace game
