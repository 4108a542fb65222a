#pragma once
// The rules between the save files and the shared state: what a save captures, which decoded
// values a load may apply, and the small bookkeeping a load and the autosave do. Scene objects
// (coins, the pusher, the bingo card) are handed back as plain data for the scene to apply.
//
// Everything here works on the GameState handed in: a save is written from it and a load applied to
// it.
//
// A save file is not trusted: a value is applied only if the bytes held it completely and it is
// one the game can work with, so a damaged file can cost the player some progress but can never
// leave the game in a state that breaks it (a card with duplicate numbers, a wheel face that is
// not a face, a coin at infinity).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/save_format.hpp"

namespace game {
struct GameState;
}

namespace game::save {

inline constexpr int32_t STARTER_WIN = 120;   // coins owed on the first load of a process
inline constexpr const char* SAVE_ERROR_PREFIX = "SaveData Error!:";
inline constexpr const char* QUIT_LOG_LINE = "Application quit.";

std::string SaveErrorLine(std::string_view description);

// What a load refused or mended, one description per kind of damage, for the log: a hostile file
// with a million bad coin records makes one line, not a million.
using Rejections = std::vector<std::string>;

// --- Saving -----------------------------------------------------------------------------------

// A fever is not saved (its count is not either); the special mode is saved only outside a
// lottery, because a lottery in progress is lost with the scene.
int32_t SavedSlotMode(int32_t slotMode, bool canWinCoin);

// Coins stuck behind the pusher above the back wall are taken off the table once saved; the
// loader would skip their records anyway.
bool IsRemovedAfterSave(const glm::vec3& position);

MainData CaptureMainData(const GameState& state, const std::array<BingoCellData, BINGO_CELL_COUNT>& cells);
SubData CaptureSubData(const GameState& state);

// Won smart balls the launcher has not credited yet (SmartBallState::winBuf), credited at once at
// the bet in force, as the launcher would have: leaving the table or quitting must not take back
// what the pockets won. Returns the balls credited.
int32_t CreditWonBalls(GameState& state);

// --- Loading ----------------------------------------------------------------------------------

struct LoadPass {
    // The first load of the run (of the state): only it grants the starter coins and queues the
    // bingo chance of a restored special mode. Later loads in the same process restore a state
    // that never left memory, and granting them again would pay out once per scene change.
    bool firstOfProcess = false;
};

// The part of a load that does not depend on any file: coins owed for a first start, one field
// ball (field balls are not saved), and no lottery in progress (a load runs at scene start, and a
// lottery interrupted by leaving its scene must not keep the coins frozen).
LoadPass BeginLoad(GameState& state);

// A coin record is put back only if it lies on the table, in front of the back wall and clear of
// the pusher's housing.
bool IsRestorableCoin(const SavedCoin& coin);
// A record no game can have written: not finite, far outside the machine, or moving faster than
// anything in play. Such a record is skipped as damage, and reported.
bool IsDamagedCoin(const SavedCoin& coin);
// No table the game plays holds this many coins; records beyond it are damage, and restoring them
// all would stall every physics step.
inline constexpr size_t MAX_RESTORED_COINS = 2000;
std::vector<SavedCoin> CoinsToRestore(const FieldRead& read, Rejections* rejected = nullptr);

// The saved pusher phase, reduced to one stroke [0, 2) so it keeps float precision; nothing when
// the bytes did not hold a finite value.
std::optional<float> PusherAngleToRestore(const FieldRead& read, Rejections* rejected = nullptr);

struct CardRestore {
    std::array<int32_t, BINGO_CELL_COUNT> numbers{};
    // Only dividends 0..4 are applied; another value leaves that cell's dividend unchanged.
    std::array<std::optional<int32_t>, BINGO_CELL_COUNT> dividends{};
};
// The card is restored whole or not at all: all nine cells must be present and their numbers
// must be 0..8 once each (by absolute value), otherwise the freshly dealt card stays.
std::optional<CardRestore> CardToRestore(const MainRead& read, Rejections* rejected = nullptr);

// Counts no play can reach, so a file holding one is damage (there is no checksum to tell): the
// largest award is a jackpot of a few thousand coins and the payout drops several coins a
// second, so a million coins owed is weeks of awards that never paid out. (A goal bonus beyond
// the lamps needs no bound: the goal bonus clamps it before the next lamp.)
inline constexpr int32_t MAX_RESTORED_OWED = 1'000'000;

// Applies what the bytes held to the state's Globals and bingo chance wheel, value by value in file
// order; the card is left to CardToRestore and the saved field-ball count is ignored. A negative
// balance is damage and leaves the balance as it was (the game never stores one: the autosave
// refills an empty balance first, Wallet::Refill); a negative owed-coin counter is raised to 0,
// since it would swallow the next wins; an owed-coin counter beyond MAX_RESTORED_OWED is refused and the
// current value kept, with the rest of the file.
void ApplyMainData(GameState& state, const MainRead& read, const LoadPass& pass, Rejections* rejected = nullptr);
void ApplySubData(GameState& state, const SubRead& read, Rejections* rejected = nullptr);

}  // namespace game::save
