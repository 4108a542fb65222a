// The run's state lives in the session, not in the scenes: it survives a scene change, a reset of
// the session's state leaves nothing of the last run behind, and a scene built without a context
// is refused at once.
#include <stdexcept>
#include <string>

#include "game/machine/coin_factory.hpp"
#include "game/media/bgm.hpp"
#include "game/media/music_player.hpp"
#include "game/media/se.hpp"
#include "game/pusher/pusher.hpp"
#include "game/pusher/table_fixture.hpp"
#include "game/state/game_context.hpp"

namespace game::testing {
namespace {

class GameContextTest : public TableTest {
protected:
    // What a long session leaves in every part of the state a scene can reach.
    void Dirty() {
        GameState& s = session.state;
        s.wallet.Set(777, BalanceReason::Grant);
        s.globals.SetWin(Globals::COIN_5_GOLD, 9);
        s.globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
        s.globals.AddLottary(LotteryKind::BIG_JPC);
        s.globals.canWinCoin = false;
        s.globals.goalBonus = 5;
        s.pusher.angle = 1.3f;
        s.pusher.canPusher = false;
        s.jackpot.jackpotNum = 300;
        s.jackpot.isJackpot = true;
        s.slot.isSlot = true;
        s.bingoChance.continueChancePocket[2] = BingoChanceState::FACE_END;
        s.bingoChance.hitPocket = 4;
        s.info.Post(18);
        s.music.nowPlayBGMID = 5;
        s.saves.anyLoadDone = true;
    }
};

TEST_F(GameContextTest, TheStateOutlivesTheSceneAndAResetBetweenScenesLeavesNothingBehind) {
    LoadTable(5);
    RunSteps(10);
    Dirty();

    // Without a reset the next scene sees the same run, through a context of its own (the old
    // one's memory may well be reused, so its address says nothing: its ledger says which scene).
    LoadTable(5);
    ASSERT_NE(Context().ledger, nullptr);
    EXPECT_EQ(&Context().ledger->GetScene(), &Scene());
    EXPECT_EQ(session.state.wallet.Balance(), 777);
    EXPECT_EQ(State().GetLottary(), LotteryKind::BIG_JPC);
    EXPECT_EQ(session.state.jackpot.jackpotNum, 300);

    Dirty();
    session.state = GameState{};
    LoadTable(5);
    const GameState& s = session.state;
    const GameState fresh;
    EXPECT_EQ(s.wallet.Balance(), fresh.wallet.Balance());
    EXPECT_EQ(s.globals.GetTotalWin(), 0);
    EXPECT_EQ(s.globals.slotMode(), Globals::SLOT_MODE_NORMAL);
    EXPECT_TRUE(s.globals.GetLottaryAll().empty());
    EXPECT_TRUE(s.globals.canWinCoin);
    EXPECT_EQ(s.globals.goalBonus, 0);
    EXPECT_EQ(s.pusher.angle, 0.0f);
    EXPECT_TRUE(s.pusher.canPusher);
    EXPECT_EQ(s.jackpot.jackpotNum, 0);
    EXPECT_FALSE(s.jackpot.isJackpot);
    EXPECT_FALSE(s.slot.isSlot);
    EXPECT_EQ(s.bingoChance.continueChancePocket, BingoChanceState::FRESH_WHEEL);
    EXPECT_EQ(s.bingoChance.hitPocket, -1);
    EXPECT_TRUE(s.info.queue.empty());
    EXPECT_EQ(s.music.nowPlayBGMID, -1);
    EXPECT_FALSE(s.saves.anyLoadDone);

    // The new scene's players and makers are its own, not the last scene's.
    GameContext& ctx = Context();
    EXPECT_EQ(ctx.se, SE::FindIn(Scene()));
    ASSERT_NE(ctx.ledger, nullptr);
    EXPECT_EQ(&ctx.ledger->GetScene(), &Scene());
    ASSERT_NE(ctx.coins, nullptr);
    EXPECT_EQ(&ctx.coins->Template().GetScene(), &Scene());
    EXPECT_TRUE(ctx.music.Sources().empty());  // the music object starts with the first frame

    // And it plays from the fresh state: the pusher strokes, the main track starts.
    RunSteps(1);
    EXPECT_NEAR(s.pusher.angle, Pusher::ANGLE_STEP, 1e-6f);
    EXPECT_EQ(s.music.nowPlayBGMID, BGM::BGM_MAIN);
    EXPECT_TRUE(Ledger().Balances());
}

TEST_F(GameContextTest, AComponentInASceneBuiltWithoutAContextFailsLoudly) {
    engine->RegisterScene("NoContext", [](eng::Scene& scene) { scene.CreateObject(SE::OBJECT_NAME).AddComponent<SE>(); });
    try {
        engine->LoadScene("NoContext");
        FAIL() << "the scene was built";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("GameContext"), std::string::npos) << e.what();
    }
    // Taking the half-built scene apart does not throw again.
    engine->RegisterScene("Empty", [](eng::Scene& scene) { scene.CreateObject("Nothing"); });
    EXPECT_NO_THROW(engine->LoadScene("Empty"));
    eng::GameObject& bare = Scene().CreateObject("Bare");
    EXPECT_THROW(Ctx(bare.AddComponent<CoinMarker>()), std::logic_error);
    EXPECT_EQ(FindCtx(*bare.GetComponent<CoinMarker>()), nullptr);
}

}  // namespace
}  // namespace game::testing
