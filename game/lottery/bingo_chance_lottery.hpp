#pragma once
// The bingo chance machine's programmes. The bingo chance proper drops one ball whose pocket opens
// a number on the card, and a second ball over the grade-up faces when the card grants a grade-up
// chance; the continue chance of the special mode drops one ball onto the prize wheel. The main
// lottery has the pocket faces set (PrepareLottery) before it turns the camera here, then awaits
// PlayLottery, which picks the programme from the slot mode as it starts.
//
// The pocket triggers report through the machine's shared state (isNext, hitPocket, see
// bingo_chance_state.hpp); the card (Bingo) answers through it too.
#include <array>
#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"
#include "game/lottery/lottery_machine.hpp"

namespace eng {
class GameObject;
}

namespace game {

class Bingo;

class BingoChanceLottery : public eng::ComponentOf<BingoChanceLottery>, public LotteryMachine {
public:
    static constexpr int POCKET_COUNT = 8;
    static constexpr int FACE_COUNT = 19;
    // Faces 0..7 are the numbers 1..8; then the grade-up and continue-chance faces.
    static constexpr int32_t FACE_JPC = 8;
    static constexpr int32_t FACE_WIN20 = 9;
    static constexpr int32_t FACE_WIN50 = 10;
    static constexpr int32_t FACE_WIN80 = 11;
    // Pockets 1..8 on the grade-up chance: JPC, 20, 50, 80, 20, 80, 50, 20 (as the card grades).
    static constexpr std::array<int32_t, POCKET_COUNT> GRADE_UP_FACES{FACE_JPC, FACE_WIN20, FACE_WIN50, FACE_WIN80,
                                                                      FACE_WIN20, FACE_WIN80, FACE_WIN50, FACE_WIN20};
    static constexpr float POCKET_IN_SECONDS = 0.6f;
    static constexpr float CONTINUE_POCKET_IN_SECONDS = 1.5f;
    static constexpr float CONTINUE_SHOW_SECONDS = 2.0f;
    static constexpr float DELETE_WAIT_SECONDS = 2.0f;
    static constexpr float DELETE_STEP = 0.01f;
    // The wheel's turn in physics steps. Every ball reaches the wheel at the same place and moment
    // after its drop, so its pocket follows from the wheel's angle at the drop; the grade-up's
    // second ball, dropped a fixed time after the first ball's pocket, would land a fixed number
    // of pockets on from it. It waits a random number of steps within one turn instead: the wheel
    // then meets it at any angle alike, and its pocket has nothing to do with the first one's.
    static constexpr int WHEEL_TURN_STEPS = 720;

    // What the last bingo chance drew: its pockets and, for a grade-up, the cell and the wait.
    struct ChanceRecord {
        int32_t firstPocket = -1;
        int32_t secondPocket = -1;  // -1: no grade-up
        int gradeUpCell = -1;
        int waitSteps = 0;          // before the second ball
    };
    const ChanceRecord& LastChance() const { return last_; }

    // --- Scene settings -----------------------------------------------------------------------
    eng::GameObject* ballPrefab = nullptr;  // tagged "LotBall", carries a LotBall
    // The grade-up's wait before its second ball is drawn from [0, this) steps. A whole turn is
    // what makes the two pockets independent; a test of something else may shorten it.
    int gradeUpWaitRange = WHEEL_TURN_STEPS;
    Bingo* bingoScpt = nullptr;
    std::array<eng::Sprite, FACE_COUNT> pocketSprite{};
    // Entry k shows the face of pocket k + 1.
    std::array<eng::SpriteRenderer*, POCKET_COUNT> pocketSpriteObj{};

    // --- LotteryMachine -----------------------------------------------------------------------
    LotteryKind Kind() const override { return LotteryKind::BINGO_CHANCE; }
    // The faces for the slot mode: the prize wheel in the special mode, the numbers otherwise.
    void PrepareLottery() override;
    // The continue chance in the special mode, the bingo chance otherwise. Shows the faces for
    // the mode first, so that it also plays right when started on its own.
    eng::Task<> PlayLottery() override;

    eng::Task<> LotManager();
    eng::Task<> ContinueChance();
    // Shrinks a used ball away once it is down in the pockets, then destroys it.
    eng::Task<> DeleteBall(uint64_t ballId);

    void SetDefaultPocket();
    void SetGradeUpChance();
    void SetContinueChance();
    // The face pocket 1..8 shows now (-1 before any was set).
    int32_t FaceOf(int pocket) const;

    // A ball whose pocket has been taken. The pockets no longer count it: while it waits to be
    // removed it still rattles in its pocket, out of the pocket's volume and back, and that must
    // not pass for the grade-up chance's second ball arriving.
    bool IsSpent(const eng::GameObject& body) const;

private:
    void ShowFace(int pocketIndex, int32_t face);
    // A new ball at the spawn point; its id, or 0 without a ball template.
    uint64_t DropBall();
    // The ball's pocket is taken: the event, and the ball is spent.
    void TakePocket(uint64_t ballId, int32_t pocket);
    double droppedAt_ = 0.0;
    // The last balls whose pockets were taken; a lottery drops at most two, and a ball is gone
    // before the next lottery starts.
    std::array<uint64_t, 2> spent_{};
    size_t nextSpent_ = 0;
    std::array<int32_t, POCKET_COUNT> faces_{-1, -1, -1, -1, -1, -1, -1, -1};
    ChanceRecord last_;
    // The event that ends a bingo chance: what it drew and paid, and why.
    void RecordEnd() const;
};

}  // namespace game
