// A save must survive the process dying at any moment. A child process saves as fast as it can
// while this one kills it (SIGKILL, no chance to tidy up) again and again at random moments; after
// every kill the files must each be a whole save, of one generation or the next, and never older
// than what the last kill left.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/game_state.hpp"
#include "game/state/save_game.hpp"
#include "game/state/save_storage.hpp"
#include "support/test_dir.hpp"

namespace game::save {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr std::array<BingoCellData, BINGO_CELL_COUNT> kCells{
    {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}};

// Save number g: every value that can say so carries g, and the table's size varies with it, so
// a torn or mixed-up file cannot pass for a whole one.
size_t CoinsOf(int32_t g) { return 200 + static_cast<size_t>(g % 7) * 150; }

void WriteGeneration(const SaveStorage& storage, int32_t g) {
    GameState state;
    state.wallet.Set(g, BalanceReason::Grant);
    state.globals.SetWin(0, g);
    state.globals.goalBonus = g;
    FieldData table;
    table.pusherAngle = static_cast<float>(g % 1000) / 1000.0f;
    for (size_t i = 0; i < CoinsOf(g); ++i)
        table.coins.push_back({glm::vec3(static_cast<float>(g), 1.0f, static_cast<float>(i)), {}, {}});
    SaveAll(state, storage, table, kCells);
}

// Saves without pause, and says so on `done` after each whole save.
[[noreturn]] void SaveForever(const fs::path& dir, int32_t from, int done) {
    const SaveStorage storage(dir);
    for (int32_t g = from;; ++g) {
        WriteGeneration(storage, g);
        const char one = 1;
        if (::write(done, &one, 1) != 1) ::_exit(1);
    }
}

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generation a file holds, or -1 when it is missing; fails the test when the file is torn.
int32_t FieldGeneration(const fs::path& dir) {
    if (!fs::exists(dir / "Field.dat")) return -1;
    const FieldRead read = DecodeField(ReadBytes(dir / "Field.dat"));
    EXPECT_TRUE(read.ok()) << read.error;
    if (read.data.coins.empty()) return -2;
    const int32_t g = static_cast<int32_t>(read.data.coins.front().position.x);
    EXPECT_EQ(read.data.coins.size(), CoinsOf(g));
    for (const SavedCoin& c : read.data.coins) {
        if (c.position.x != static_cast<float>(g)) {
            ADD_FAILURE() << "Field.dat mixes saves " << g << " and " << c.position.x;
            break;
        }
    }
    EXPECT_EQ(read.data.pusherAngle, static_cast<float>(g % 1000) / 1000.0f);
    return g;
}

int32_t MainGeneration(const fs::path& dir) {
    if (!fs::exists(dir / "MainData.dat")) return -1;
    const MainRead read = DecodeMain(ReadBytes(dir / "MainData.dat"));
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.data.win[0], read.data.coin);
    EXPECT_EQ(read.data.goalBonus, read.data.coin);
    return read.data.coin;
}

int32_t SubGeneration(const fs::path& dir) {
    if (!fs::exists(dir / "SubData.dat")) return -1;
    const SubRead read = DecodeSub(ReadBytes(dir / "SubData.dat"));
    EXPECT_TRUE(read.ok()) << read.error;
    return read.data.coin;
}

TEST(SaveKillTest, EveryReloadAfterAKillFindsWholeSavesOfOneGenerationOrTheNext) {
    const fs::path dir = test::FreshTestDir("save_kill");
    fs::create_directories(dir);
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> pause(0, 40000);  // microseconds: a save takes several
    constexpr int kKills = 150;
    int32_t lastSub = -1;
    for (int kill = 0; kill < kKills; ++kill) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            SaveForever(dir, lastSub + 1, done[1]);
        }
        ::close(done[1]);
        // However slow the disk is today, every round gets one whole save in; the kill then
        // lands anywhere in the saves after it.
        char one = 0;
        ASSERT_EQ(::read(done[0], &one, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ::kill(child, SIGKILL);
        ::close(done[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        // The next start opens the folder, which finishes a set the kill left half-replaced.
        ASSERT_TRUE(OpenSaveStorage(dir).storage);
        const int32_t field = FieldGeneration(dir);
        const int32_t main = MainGeneration(dir);
        const int32_t sub = SubGeneration(dir);
        ASSERT_GE(sub, 0) << "a whole save was made, yet SubData.dat is missing";
        // The three are one set: never a new Field.dat beside an older MainData.dat.
        EXPECT_EQ(field, main) << kill;
        EXPECT_EQ(main, sub) << kill;
        EXPECT_GT(sub, lastSub) << kill;  // the whole save of this round is there, or a later one
        lastSub = sub;
        // A kill leaves at most one temporary file per save file (and the set's note) behind, and
        // the next save reuses them.
        size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
        EXPECT_LE(entries, 8u);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GE(lastSub, kKills - 1);  // at least one save per round
    std::printf("kill test: %d kills, %d whole saves made\n", kKills, lastSub + 1);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The same, deterministically: the process dies right after each step of replacing a set (the
// new files written, the set noted, each rename). Whatever the step, the next start reads one
// whole set, old or new; from the note on, the new one.
TEST(SaveKillTest, AKillAtEachRenameStepLeavesOneWholeSet) {
    using Step = SaveStorage::WriteStep;
    struct Case {
        Step step;
        size_t renamed;
        int32_t expected;  // the generation the next start must read
    };
    const Case cases[] = {{Step::FilesWritten, 0, 1}, {Step::CommitNoted, 0, 2}, {Step::Renamed, 1, 2},
                          {Step::Renamed, 2, 2},      {Step::Renamed, 3, 2},     {Step::Done, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "killed at step " << static_cast<int>(c.step) << " after " << c.renamed
                                          << " renames");
        const fs::path dir = test::FreshTestDir("save_set_kill");
        fs::create_directories(dir);
        WriteGeneration(SaveStorage(dir), 1);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveStorage storage(dir);
            storage.stepHook = [&c](Step step, size_t renamed) {
                if (step == c.step && renamed == c.renamed) ::_exit(0);
            };
            WriteGeneration(storage, 2);
            ::_exit(1);  // the step never came
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer did not stop at its step";

        // Read as the game reads before it opens the folder for the run, and after.
        const SaveStorage untouched(dir);
        const auto coinIn = [](const SaveStorage& s, const char* name) {
            const FileReadResult r = s.Read(name);
            if (std::string(name) == MAIN_FILE) return DecodeMain(r.bytes).data.coin;
            if (std::string(name) == COIN_FILE) return DecodeSub(r.bytes).data.coin;
            return static_cast<int32_t>(DecodeField(r.bytes).data.coins.front().position.x);
        };
        for (const char* name : {FIELD_FILE, MAIN_FILE, COIN_FILE}) EXPECT_EQ(coinIn(untouched, name), c.expected) << name;
        ASSERT_TRUE(OpenSaveStorage(dir).storage);
        EXPECT_EQ(FieldGeneration(dir), c.expected);
        EXPECT_EQ(MainGeneration(dir), c.expected);
        EXPECT_EQ(SubGeneration(dir), c.expected);
        EXPECT_FALSE(fs::exists(dir / SaveStorage::COMMIT_FILE)) << "the start finished the set";
        // And the next save goes on from there.
        WriteGeneration(SaveStorage(dir), 3);
        EXPECT_EQ(MainGeneration(dir), 3);
        EXPECT_EQ(FieldGeneration(dir), 3);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

}  // namespace
}  // namespace game::save
