#pragma once
// The big jackpot-chance machine: one ball is dropped onto the slowly turning reel while the
// jackpot climbs from 2000; the pocket it settles in decides the result (100 coins, 200 coins, a
// square jackpot chance queued for later, or the jackpot as it stood at the landing). The main
// lottery starts PlayLottery and waits for it.
#include <cstdint>

#include "engine/scene/component.hpp"
#include "game/lottery/big_reel_rules.hpp"
#include "game/lottery/lottery_machine.hpp"

namespace eng {
class GameObject;
}

namespace game {

class DigitSystem;
class BigReelDrum;

class BigReelLottery : public eng::ComponentOf<BigReelLottery>, public LotteryMachine {
public:
    using DIVIDEND = big_reel::DIVIDEND;

    // --- Scene settings -----------------------------------------------------------------------
    const eng::GameObject* ballPrefab = nullptr;  // a template tagged "LotBall"
    BigReelDrum* lot03Scpt = nullptr;
    eng::GameObject* bigJackpotObj = nullptr;     // the title picture, zoomed in and out
    DigitSystem* jackpotDigit = nullptr;

    static constexpr float TITLE_STEP = 0.05f;
    static constexpr float TITLE_PAUSE = 2.0f;
    static constexpr float MUSIC_STOP_DELAY = 0.5f;
    static constexpr float RESULT_PAUSE = 2.5f;
    static constexpr float BALL_REMOVAL_DELAY = 2.0f;

    // --- State --------------------------------------------------------------------------------
    int32_t jackpot = big_reel::ClimbingJackpot::START;
    // The running lottery's result, written by the pockets; NONE until the ball lands.
    DIVIDEND dividend = DIVIDEND::NONE;
    int landedPocket = -1;
    // The result pockets the ball has entered this lottery (one for a clean landing; a ball
    // rocking on a pocket's floor may enter the same one again), and the game seconds from its
    // release to its landing.
    uint32_t pocketsEntered = 0;  // bit k: pocket k
    double landSeconds = 0.0;
    int PocketsEntered() const;

    LotteryKind Kind() const override { return LotteryKind::BIG_JPC; }
    eng::Task<> PlayLottery() override;
    eng::Task<> LotManager();
    // Climbs the jackpot until stopped or past 4999.
    eng::Task<> JackpotUp();
    // After a pause: the reel back at idle speed, the ball gone.
    eng::Task<> DeleteBall(eng::GameObject* ball);

    bool running() const { return running_; }

private:
    void ScaleTitle(float s);

    eng::SequenceHandle climbing_;
    bool running_ = false;
};

}  // namespace game
