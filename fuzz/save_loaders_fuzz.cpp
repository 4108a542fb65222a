// Feeds arbitrary bytes to the three save loaders as the game runs them (decoding, the checks on
// every value, and the whole load into a fresh run's state) and aborts when a load lets through a
// value that would break play. The same bytes are offered as each of the three files, alone and
// together. Built with clang's libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/pusher/table_layout.hpp"
#include "game/state/game_state.hpp"
#include "game/state/save_folder.hpp"
#include "game/state/save_format.hpp"
#include "game/state/save_game.hpp"
#include "game/state/save_restore.hpp"

namespace {

using namespace game;
using namespace game::save;

// Save files in memory: the loader reads them as it reads a folder.
class MemoryFolder final : public SaveFolder {
public:
    std::map<std::string, std::vector<uint8_t>> files;

    std::string Describe() const override { return "memory"; }
    bool Exists(std::string_view name) const override { return files.count(std::string(name)) != 0; }
    FileReadResult Read(std::string_view name) const override {
        FileReadResult r;
        auto it = files.find(std::string(name));
        if (it == files.end()) return r;
        r.status = FileReadResult::Status::Ok;
        r.bytes = it->second;
        return r;
    }
    FileWriteResult WriteTogether(std::span<const FileToWrite>) const override { return {}; }
};

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "loaded a value that breaks play: %s\n", what);
    std::abort();
}

void CheckPlayable(const GameState& state) {
    const Globals& g = state.globals;
    Require(state.wallet.Balance() >= 0 && state.wallet.Balance() <= Wallet::MAX_COIN, "balance");
    for (int32_t owed : g.win) Require(owed >= 0, "owed coins");
    Require(g.goalBonus >= 0, "goal bonus");
    Require(g.slotMode() >= Globals::SLOT_MODE_NORMAL && g.slotMode() <= Globals::SLOT_MODE_SPECIAL, "slot mode");
    Require(std::isfinite(g.bgmVolume) && g.bgmVolume >= 0.0f && g.bgmVolume <= 1.0f, "music volume");
    Require(std::isfinite(g.seVolume) && g.seVolume >= 0.0f && g.seVolume <= 1.0f, "sound volume");
    Require(BingoChanceState::IsValidWheel(state.bingoChance.continueChancePocket), "wheel");
    Require(g.GetLottaryAll().size() <= 1, "lottery queue");
}

struct Table {
    size_t coins = 0;
    bool angleSet = false;
};

PusherTableHooks Hooks(Table& table) {
    PusherTableHooks hooks;
    hooks.setPusherAngle = [&table](float angle) {
        Require(std::isfinite(angle) && angle >= 0.0f && angle < 2.0f, "pusher phase");
        table.angleSet = true;
    };
    hooks.restoreCoin = [&table](const SavedCoin& c) {
        Require(IsRestorableCoin(c), "coin off the table");
        const glm::vec3 v = c.velocity;
        Require(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) <= table::RESTORE_MAX_SPEED * 1.001f, "coin speed");
        Require(++table.coins <= MAX_RESTORED_COINS, "coin count");
    };
    hooks.restoreCard = [](const CardRestore& card) {
        bool seen[9] = {};
        for (int32_t n : card.numbers) {
            Require(n >= -8 && n <= 8 && !seen[n < 0 ? -n : n], "card");
            seen[n < 0 ? -n : n] = true;
        }
        for (const auto& d : card.dividends) Require(!d || (*d >= 0 && *d <= 4), "dividend");
    };
    return hooks;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::SetSink([](const std::string&) {});  // thousands of rejections a second
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    // Each file alone, then all three at once, in the pusher scene (with the table) and elsewhere.
    const char* names[] = {FIELD_FILE, MAIN_FILE, COIN_FILE};
    for (int pick = 0; pick <= 3; ++pick) {
        MemoryFolder folder;
        for (int i = 0; i < 3; ++i)
            if (pick == 3 || pick == i) folder.files[names[i]] = bytes;
        for (bool isField : {true, false}) {
            GameState state;
            Table table;
            LoadAll(state, &folder, isField, Hooks(table));
            CheckPlayable(state);
        }
    }
    return 0;
}
