#pragma once
// The game without window, audio or renderer, as fast as the machine allows: the main command's
// headless form. Prints what happened: the coin ledger, the balance, the coins on the table and
// the physics step time.
#include <cstdint>
#include <cstdio>
#include <string>

namespace game {

struct HeadlessOptions {
    double seconds = 10.0;
    uint64_t seed = 1;
    bool autoplay = false;
    std::string eventsPath;  // empty: no event log
    int initialCoins = -1;   // -1: the first-start table
};

struct HeadlessResult {
    bool balanced = false;
    int64_t coinsOnTable = 0;
    int32_t balance = 0;
    uint64_t steps = 0;
    double meanStepMs = 0.0;
    double worstStepMs = 0.0;
};

// Runs and prints the summary to `out`; the result is for callers that check it.
HeadlessResult RunHeadless(const HeadlessOptions& options, std::FILE* out = stdout);

}  // namespace game
