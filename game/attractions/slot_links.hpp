#pragma once
// The slot's few calls into neighbours that live elsewhere in the pusher scene: the info panel,
// the jackpot's hold on draws, the bingo chance wheel and the sound-effect player, all reached
// through the scene's context. Kept in one place so the slot's own files read as the slot's rules.
#include <cstdint>

namespace game {
struct GameContext;
}

namespace game::slot_links {

// Post to the info panel: a message id, or minus a win amount.
void PostInfo(GameContext& ctx, int32_t value);
// A jackpot is running or about to run: no draw may start.
bool JackpotHoldsDraws(const GameContext& ctx);
// The seven restarts the special mode's wheel from its fresh faces.
void ResetContinueChance(GameContext& ctx);
// Through the scene's sound-effect player; silent when the scene has none.
void PlaySE(GameContext& ctx, int32_t id);

}  // namespace game::slot_links
