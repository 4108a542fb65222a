#pragma once
// The square jackpot-chance machine: two balls are dropped onto the rocking board of 64 panels.
// Every panel a ball touches lights and pays; if the two light the whole square before both have
// left the board, ten more balls follow, every ball leaving pays 100 and every further lighting
// 10, and the total is announced as the square jackpot. The main lottery starts PlayLottery and
// waits for it; the machine only pays (owed coins, the jackpot fields) and posts to the ticker.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/lottery/lottery_machine.hpp"
#include "game/lottery/square_rules.hpp"

namespace eng {
class GameObject;
}

namespace game {

class DigitSystem;
class SquarePocket;

// How the last lottery went, for the record and the lab.
struct SquareOutcome {
    bool completed = false;   // the square was lit within the chance
    int32_t chanceLit = 0;    // lightings when the chance ended
    int32_t lit = 0;          // lightings at the end
    int32_t coins = 0;        // everything the lottery put into win counter 0
    int32_t jackpot = 0;      // announced; 0 without the square
    double seconds = 0.0;     // game time from the first ball to the end
};

class SquareLottery : public eng::ComponentOf<SquareLottery>, public LotteryMachine {
public:
    // --- Scene settings -----------------------------------------------------------------------
    const eng::GameObject* ballPrefab = nullptr;  // a template tagged "LotBall"
    std::vector<SquarePocket*> panels;           // the 64 panels, by panel index
    eng::GameObject* jpcParent = nullptr;         // the machine's displays, shown during a lottery
    DigitSystem* panelDigit = nullptr;            // dark panels, then lightings past the square
    DigitSystem* jackpotDigit = nullptr;          // the jackpot growing in phase 2

    static constexpr float SECOND_BALL_DELAY = 1.0f;
    static constexpr float RESULT_PAUSE = 2.0f;
    static constexpr float JACKPOT_MUSIC_LEAD = 1.0f;
    static constexpr float JACKPOT_BALL_INTERVAL = 0.4f;

    LotteryKind Kind() const override { return LotteryKind::SQUARE_JPC; }
    // The main lottery resets the square before either jackpot chance, so the panels a player
    // sees light up start dark.
    void PrepareLottery() override { ResetColor(); }
    eng::Task<> PlayLottery() override;
    // The whole lottery: phase 1 and, when the square is completed, phase 2.
    eng::Task<> LotManager();
    // Every panel dark and no lighting counted.
    void ResetColor();

    // A lottery ball entered a panel's volume.
    void TouchPanel(SquarePocket& panel);

    const square::SquareBoard& Board() const { return board_; }
    int32_t HitCounter() const { return board_.HitCounter(); }

    // --- Working values of the running lottery ------------------------------------------------
    std::array<eng::GameObject*, square::BALL_COUNT> ball{};
    int32_t finishBallCounter = 0;  // balls that have left the board
    int32_t totalJP = 0;            // 100 per ball that left during the square jackpot
    bool running() const { return running_; }
    // Coins this lottery has put into win counter 0 so far (panels and balls).
    int32_t coinsPaid() const { return coinsPaid_; }
    const SquareOutcome& lastOutcome() const { return outcome_; }

private:
    void Drop(int slot);
    // Takes every ball of slots [0, count) that is below the exit height off the board; returns
    // how many left. `pay` adds the jackpot's 100 for each.
    int CollectFinished(int count, bool pay);

    square::SquareBoard board_;
    std::array<double, square::BALL_COUNT> droppedAt_{};
    int32_t coinsPaid_ = 0;
    SquareOutcome outcome_;
    bool running_ = false;
};

}  // namespace game
