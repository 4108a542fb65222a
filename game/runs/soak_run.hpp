#pragma once
// The soak: hours of unattended play on the pusher table, checked as it goes. Every game minute
// the coin ledger must balance to the coin (the bodies on the table against what was made and
// what left) and so must the wallet (the balance against the coins dropped and credited); memory
// and the physics step time are sampled; a watchdog reports any part of the table that stops
// playing. Every so often the player leaves for the title, plays a while at one of the smart ball
// tables (each in turn) and comes back, so every scene is built and torn down again and again and
// a leak across scenes shows in the memory figures.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/runs/progress_watchdog.hpp"

namespace game {

struct GameSession;

struct SoakOptions {
    double hours = 24.0;             // game time
    uint64_t seed = 1;
    double checkEvery = 60.0;        // game seconds between checks
    double rebuildEvery = 3600.0;    // game seconds between visits to the title; 0: never
    // Game seconds of launching at a smart ball table on each trip away from the pusher (then as
    // long as its balls take to drain and be credited); 0: from the title straight back.
    double smartBallVisit = 300.0;
    WatchdogLimits limits;
    // Called before every frame with the game time; tests use it to jam the table.
    std::function<void(GameSession&, double)> meddle;
    // Raised (by a signal, say): the soak ends after the frame in hand and reports what it saw.
    const std::atomic<bool>* stopRequested = nullptr;
};

struct SoakSample {
    double time = 0.0;       // game seconds
    int64_t rssKb = 0;       // resident memory, 0 where it cannot be read
    double meanStepMs = 0.0; // over the minute before the check
    double worstStepMs = 0.0;
    int64_t coinsOnTable = 0;
    int32_t balance = 0;
};

struct SoakResult {
    double gameSeconds = 0.0;
    std::vector<SoakSample> samples;
    std::vector<std::string> alarms;  // the watchdog's, and every failed check
    int ledgerFailures = 0;
    int walletFailures = 0;
    int rebuilds = 0;
    bool stoppedEarly = false;  // ended on request before its hours were played
    int smartBallVisits = 0;
    int64_t smartBallLaunched = 0;
    double smartBallSeconds = 0.0;  // game time spent at the smart ball tables
    bool Clean() const { return alarms.empty(); }
};

// Runs and prints a line per game hour and the figures at the end to `out`.
SoakResult RunSoak(const SoakOptions& options, std::FILE* out = stdout);

}  // namespace game
