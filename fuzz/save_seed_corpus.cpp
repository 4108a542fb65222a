// Writes the fuzz target's seed corpus: a save of each kind as the game writes them (a table of a
// few coins, a card, a wheel, a special mode), plus the empty and one-byte files; and makes the
// empty folder where the fuzzer keeps what it finds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/state/game_state.hpp"
#include "game/state/save_format.hpp"
#include "game/state/save_restore.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_seed_corpus SEED_DIR SCRATCH_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    using namespace game::save;
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    fs::remove_all(argv[2]);  // each run starts from the seeds alone, so it is the same run
    fs::create_directories(argv[2]);
    auto put = [&dir](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };

    game::GameState state;
    state.wallet.Set(1234, game::BalanceReason::Grant);
    state.globals.SetWin(0, 56);
    state.globals.goalBonus = 3;
    state.globals.setSlotMode(game::Globals::SLOT_MODE_SPECIAL);
    state.globals.bgmVolume = 0.5f;
    state.globals.forceSeven = true;
    state.globals.isUnlockGame[7] = true;
    state.bingoChance.continueChancePocket = {8, 12, 14, 14, 8, 14, 14, 14};
    const std::array<BingoCellData, BINGO_CELL_COUNT> cells{
        {{3, 0}, {-1, 2}, {2, 0}, {0, 1}, {4, 0}, {5, 3}, {-6, 0}, {7, 0}, {8, 4}}};

    FieldData table;
    table.pusherAngle = 0.75f;
    table.coins = {{{0.0f, 1.0f, 0.0f}, {0.0f, 45.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
                   {{1.0f, 1.7f, -1.0f}, {2.0f, 10.0f, 1.0f}, {}},
                   {{0.0f, 5.0f, -4.0f}, {}, {}}};
    put("field", EncodeField(table));
    put("main", EncodeMain(CaptureMainData(state, cells)));
    put("sub", EncodeSub(CaptureSubData(state)));
    put("empty", {});
    put("one-byte", {1});
    return 0;
}
