#pragma once
// Everything the game keeps between scenes, as one plain value: the shared Globals, the balance's
// wallet, and the few fields through which components of different scenes or machines coordinate
// (the pusher's phase, the pending jackpot, the slot's busy flag, the bingo chance wheel, the main
// lottery's camera, the ticker's queue, the current music track). A default-constructed GameState
// is a fresh start; `state = GameState{}` brings a run back to one. The save files are written from
// and read into this value.
#include <cstdint>
#include <deque>

#include "game/state/bingo_chance_state.hpp"
#include "game/state/globals.hpp"
#include "game/state/wallet.hpp"

namespace game {

struct PusherState {
    float angle = 0.0f;      // phase of the stroke in half-turns, in [0, 2); saved with the table
    bool canPusher = true;   // the stroke advances only while true (a lottery holds the plate)
};

// A jackpot announced by a lottery and run by the win box's payout loop.
struct JackpotState {
    int32_t jackpotNum = 0;   // amount to show; 0 = none pending
    int32_t jackpotType = 0;  // title: 0 square, 1 big
    bool isJackpot = false;   // the effect is running
};

struct SlotState {
    bool isSlot = false;  // a draw is in progress; the main lottery waits for it
};

// The info ticker's posts not shown yet, oldest first, with no length limit. Posts made while no
// ticker exists wait for the next one.
struct InfoState {
    std::deque<int32_t> queue;
    // A value of 0 or more is a message id; -n shows the win amount n.
    void Post(int32_t value) { queue.push_back(value); }
};

struct LotteryState {
    // The kind of the main lottery's last camera move: the running lottery while the camera flies
    // out and the machine plays, NONE from the moment the camera leaves for home.
    LotteryKind onStage = LotteryKind::NONE;
};

struct MusicState {
    int32_t nowPlayBGMID = -1;  // the current track, -1 for none; outlives the scene's sources
};

// What the pockets and the launcher of a smart ball table share. Both survive the table but are
// set to 0 when the next table starts: won balls not yet credited are lost with the table.
struct SmartBallState {
    int32_t winBuf = 0;      // won balls not yet credited as coins
    int32_t feverTimer = 0;  // seconds left of a fever-limit opening; <= 0 when none runs
};

struct SaveHistory {
    // Some load has run in this run: only the first grants the starter coins (see BeginLoad).
    bool anyLoadDone = false;
};

struct GameState {
    Globals globals;
    Wallet wallet;
    PusherState pusher;
    JackpotState jackpot;
    SlotState slot;
    BingoChanceState bingoChance;
    LotteryState lottery;
    InfoState info;
    MusicState music;
    SmartBallState smartBall;
    SaveHistory saves;
};

}  // namespace game
