/*
 * Stores pictures and sound clips in a disk cache under a fresh folder, loads them back, and
 * spoils the files in between to see what the cache makes of them. A cache is named by a root
 * folder, a kind and a version, and its entries lie in Folder() as name.png or name.clip, which
 * lets the tests write there behind its back. The fixture diverts the log into a list, because how
 * many lines are logged is part of the behaviour: one for a bad entry or an unwritable disk, none
 * for an entry that is simply absent.
 */
#include <gtest/gtest.h>

#include "support/memory_cap.hpp"
#include "support/test_dir.hpp"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include "engine/assets/asset_cache.hpp"
#include "engine/assets/canvas.hpp"
#include "engine/assets/png.hpp"
#include "engine/core/log.hpp"

namespace eng::assets {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder and collects the log lines written while it runs.
class AssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::test::FreshTestDir("asset_cache");
        previousSink_ = log::SetSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        // The sink put in place by SetUp captures this fixture, so the previous one has to return
        // before the fixture is destroyed; a later log line would otherwise reach a dead object.
        log::SetSink(std::move(previousSink_));
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Lists the unfinished files in the cache's folder. Errors go to ec instead of being thrown,
    // so a folder that does not exist gives an empty list. Only the last extension counts, so
    // "a.png.111.tmp" is found.
    std::vector<std::string> Temporaries(const AssetCache& cache) const {
        std::vector<std::string> found;
        std::error_code ec;
        for (fs::directory_iterator it(cache.Folder(), ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".tmp") found.push_back(it->path().filename().string());
        return found;
    }
    fs::path dir_;
    std::vector<std::string> logged_;
    log::Sink previousSink_;
};

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first, whatever the machine's own order: 44100, which is 0xAC44, is written as 44 AC
// 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A clip entry written by hand: the header says `rate` and `count`, the body packs `samples`.
std::vector<uint8_t> ClipEntry(uint32_t rate, uint32_t count, const std::vector<int16_t>& samples) {
    // The layout is eight bytes of signature, the rate at offset 8, the count at 12 and the packed
    // samples from 16 on. The count is not taken from the samples, so a test can make the two
    // disagree.
    std::vector<uint8_t> out = {'C', 'C', 'C', 'L', 'I', 'P', '0', '1'};
    PutU32(out, rate);
    PutU32(out, count);
    // compressBound gives the worst case to make room for. compress2 then lowers `packed` to the
    // length really used, and only that many bytes are appended; the unused rest would be stray
    // bytes after the samples.
    uLongf packed = compressBound(static_cast<uLong>(samples.size() * 2));
    std::vector<uint8_t> body(packed);
    compress2(body.data(), &packed, reinterpret_cast<const Bytef*>(samples.data()), static_cast<uLong>(samples.size() * 2), 1);
    out.insert(out.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(packed));
    return out;
}

TEST_F(AssetCacheTest, ImagesAndClipsComeBackAsStored) {
    AssetCache cache(dir_.string(), "images", "v1");
    EXPECT_FALSE(cache.LoadImage("logo"));
    Image image = MakeImage(3, 2, Hex(0x123456, 0.5f));
    ASSERT_TRUE(cache.StoreImage("logo", image));
    std::optional<Image> back = cache.LoadImage("logo");
    ASSERT_TRUE(back);
    EXPECT_EQ(image.pixels, back->pixels);

    // Both ends of the 16-bit range and the values around zero, where a slip in sign or byte order
    // would show.
    audio::ClipData clip{22050, {0, 1, -1, 32767, -32768}};
    ASSERT_TRUE(cache.StoreClip("tune", clip));
    std::optional<audio::ClipData> clipBack = cache.LoadClip("tune");
    ASSERT_TRUE(clipBack);
    EXPECT_EQ(22050, clipBack->sampleRate);
    EXPECT_EQ(clip.samples, clipBack->samples);
}

TEST_F(AssetCacheTest, VersionsAreSeparateAndOldOnesAreRemovedPerKind) {
    AssetCache old(dir_.string(), "images", "v1");
    AssetCache other(dir_.string(), "music", "m1");
    ASSERT_TRUE(old.StoreImage("a", MakeImage(1, 1)));
    ASSERT_TRUE(other.StoreClip("b", audio::ClipData{44100, {1, 2}}));
    // Same root and kind as `old`, another version: it must not see the entry stored under v1, and
    // its Tidy removes the v1 folder. The music cache shares only the root and is left alone.
    AssetCache current(dir_.string(), "images", "v2");
    EXPECT_FALSE(current.LoadImage("a"));
    current.Tidy();
    EXPECT_FALSE(fs::exists(old.Folder()));
    EXPECT_TRUE(other.LoadClip("b"));  // another kind's entries survive
}

TEST_F(AssetCacheTest, DamagedEntriesReadAsMissing) {
    AssetCache cache(dir_.string(), "images", "v1");
    ASSERT_TRUE(cache.StoreClip("tune", audio::ClipData{44100, std::vector<int16_t>(1000, 7)}));
    ASSERT_TRUE(cache.StoreImage("pic", MakeImage(4, 4)));
    for (const char* file : {"tune.clip", "pic.png"}) {
        fs::path path = fs::path(cache.Folder()) / file;
        // Cut to half its length, each file keeps its beginning but loses part of its data, as
        // after a write that was broken off.
        fs::resize_file(path, fs::file_size(path) / 2);
    }
    EXPECT_FALSE(cache.LoadClip("tune"));
    EXPECT_FALSE(cache.LoadImage("pic"));
}

// Whatever stands where an entry should be, the load neither blocks, throws nor reads without
// end: the entry reads as missing with one line saying why, and storing the asset afresh replaces
// it, so the next load finds the good one.
TEST_F(AssetCacheTest, AnythingButAGoodEntryIsReplacedByAFreshOne) {
    AssetCache cache(dir_.string(), "images", "v1");
    // The cases below write straight into the cache's folder, and this store is what creates it.
    ASSERT_TRUE(cache.StoreImage("seed", MakeImage(1, 1)));  // the folder exists
    const audio::ClipData good{44100, std::vector<int16_t>(500, 3)};
    // 250 samples are 500 bytes unpacked. The case that claims 500 samples therefore promises
    // twice what the body holds.
    const std::vector<int16_t> half(250, 3);
    struct Case {
        const char* what;
        const char* file;  // in the cache's folder
        std::function<void(const fs::path&)> make;
    };
    // Each row spoils one thing. Opening a pipe that nobody writes to would normally wait for
    // ever, and a link to /dev/zero never ends, so the loader must find out what it faces before
    // reading. The 3 by 2 picture is a good file and fails only against the 4 by 4 that the load
    // asks for.
    const std::vector<Case> cases = {
        {"a folder", "pic.png", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a pipe", "pic.png", [](const fs::path& p) { ASSERT_EQ(0, mkfifo(p.c_str(), 0644)); }},
        {"an endless device", "pic.png", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a picture of the wrong size", "pic.png", [](const fs::path& p) { WriteBytes(p, EncodePng(MakeImage(3, 2))); }},
        {"a picture cut short", "pic.png",
         [](const fs::path& p) {
             std::vector<uint8_t> png = EncodePng(MakeImage(4, 4, Hex(0x336699)));
             // Twenty bytes take away the closing IEND chunk, which is twelve long, and the last
             // eight bytes of the chunk before it.
             png.resize(png.size() - 20);
             WriteBytes(p, png);
         }},
        {"a clip claiming four billion samples", "tune.clip",
         [&](const fs::path& p) { WriteBytes(p, ClipEntry(44100, 0xFFFFFFFFu, half)); }},
        {"a clip claiming more samples than it holds", "tune.clip",
         [&](const fs::path& p) { WriteBytes(p, ClipEntry(44100, 500, half)); }},
        {"a clip with bytes after its samples", "tune.clip",
         [&](const fs::path& p) {
             std::vector<uint8_t> entry = ClipEntry(44100, 250, half);
             // The header and the samples are right and agree, so only a check for leftover bytes
             // can refuse this entry.
             entry.insert(entry.end(), {1, 2, 3, 4});
             WriteBytes(p, entry);
         }},
        {"a clip with no sample rate", "tune.clip", [&](const fs::path& p) { WriteBytes(p, ClipEntry(0, 250, half)); }},
        {"a clip with a short header", "tune.clip",
         [&](const fs::path& p) { WriteBytes(p, {'C', 'C', 'C', 'L', 'I', 'P', '0', '1', 1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = fs::path(cache.Folder()) / c.file;
        std::error_code ec;
        // The case before left its good replacement here, and mkfifo and create_symlink fail when
        // the name is taken. A link is removed itself, not what it points to.
        fs::remove_all(path, ec);
        c.make(path);
        // Cleared after the entry is spoiled and before the first load, so the count at the end
        // covers this case's two loads and one store.
        logged_.clear();
        const bool image = path.extension() == ".png";
        if (image) {
            EXPECT_FALSE(cache.LoadImage("pic", 4, 4));
            ASSERT_TRUE(cache.StoreImage("pic", MakeImage(4, 4, Hex(0x336699))));
            std::optional<Image> back = cache.LoadImage("pic", 4, 4);
            ASSERT_TRUE(back);
            EXPECT_EQ(MakeImage(4, 4, Hex(0x336699)).pixels, back->pixels);
        } else {
            EXPECT_FALSE(cache.LoadClip("tune"));
            ASSERT_TRUE(cache.StoreClip("tune", good));
            std::optional<audio::ClipData> back = cache.LoadClip("tune");
            ASSERT_TRUE(back);
            EXPECT_EQ(good.samples, back->samples);
        }
        ASSERT_EQ(logged_.size(), 1u) << "one line for the bad entry, none for its replacement";
        EXPECT_NE(logged_[0].find(path.filename().string()), std::string::npos) << logged_[0];
        // A store must not leave a temporary file beside the finished entry, even when it had a
        // folder or a pipe to replace.
        EXPECT_TRUE(Temporaries(cache).empty());
    }
}

// The header's sample count is checked against the bytes there are before room is made for it.
TEST_F(AssetCacheTest, AClipClaimingBillionsOfSamplesCostsNoMemory) {
    AssetCache cache(dir_.string(), "music", "m1");
    fs::create_directories(cache.Folder());
    // The claim of 0xFFFFFFF0 samples, two bytes each, comes to about 8.6 billion bytes, while the
    // body holds 64 samples.
    WriteBytes(fs::path(cache.Folder()) / "tune.clip", ClipEntry(44100, 0xFFFFFFF0u, std::vector<int16_t>(64, 1)));
    if (!::test::kCanCapMemory) GTEST_SKIP() << "address space cannot be capped under the sanitizers";
    // Refused for its header, not for running out of memory while believing it.
#if GTEST_HAS_DEATH_TEST
    EXPECT_EXIT(::test::RunWithMemoryCap(size_t{256} << 20,
                                         [&] {
                                             // This runs in a child process with 256 MiB to use.
                                             // The line it logs lands in the child's copy of
                                             // `logged_`, which the parent never sees, so
                                             // everything is checked in here and comes back as the
                                             // exit status.
                                             return !cache.LoadClip("tune") && logged_.size() == 1 &&
                                                    logged_[0].find("samples claimed") != std::string::npos;
                                         }),
                ::testing::ExitedWithCode(0), "");
#else
    GTEST_SKIP() << "no child processes to cap (the wasm build)";
#endif
}

TEST_F(AssetCacheTest, AMissingEntryIsNotWorthALogLine) {
    AssetCache cache(dir_.string(), "images", "v1");
    EXPECT_FALSE(cache.LoadImage("never"));
    fs::create_directories(cache.Folder());
    // A link to a name that does not exist. The entry is listed in the folder, yet opening it
    // finds no file, so it counts as missing and not as damaged.
    fs::create_symlink(fs::path(cache.Folder()) / "nowhere", fs::path(cache.Folder()) / "gone.png");
    EXPECT_FALSE(cache.LoadImage("gone"));
    EXPECT_TRUE(logged_.empty());
}

// A folder that cannot be written stops the storing after one line; the game goes on uncached.
TEST_F(AssetCacheTest, AnUnwritableFolderTurnsStoringOffWithOneLine) {
    fs::create_directories(dir_);
    // A plain file in the folder's place stops the folder from being created even for a user whom
    // permissions would not stop.
    WriteBytes(dir_ / "asset-cache", {1});  // a file where the cache's folder should be
    AssetCache cache(dir_.string(), "images", "v1");
    EXPECT_FALSE(cache.StoreImage("a", MakeImage(2, 2)));
    // The first store has already failed and logged. This one must fail as well without adding a
    // second line.
    EXPECT_FALSE(cache.StoreClip("b", audio::ClipData{44100, {1, 2}}));
    EXPECT_FALSE(cache.Storing());
    EXPECT_FALSE(cache.LoadImage("a"));
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("running without the disk cache"), std::string::npos) << logged_[0];
}

// A full disk, as the process sees one: writes past a size limit fail. The half-written
// temporary must not stay behind, or every start would leave one more.
TEST_F(AssetCacheTest, AFullDiskLeavesNoTemporaryAndStopsStoring) {
    AssetCache cache(dir_.string(), "music", "m1");
    ASSERT_TRUE(cache.StoreClip("small", audio::ClipData{44100, {1, 2, 3}}));
    std::vector<int16_t> noise(200000);
    uint32_t s = 5;
    // A fixed generator gives the same noise on each run. Noise hardly compresses, so the 400000
    // bytes stay far above the limit set below; a constant clip would pack small enough to fit and
    // the store would succeed.
    for (int16_t& v : noise) v = static_cast<int16_t>((s = s * 1664525u + 1013904223u) >> 16);

    struct rlimit saved {};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the cache can handle.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the old value can be put back without
    // special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    const bool stored = cache.StoreClip("big", audio::ClipData{44100, noise});
    const bool storedAgain = cache.StoreClip("big2", audio::ClipData{44100, noise});
    // The limit and the signal handling belong to the whole process, so they are restored before
    // the results are judged; that is why the two stores are kept in variables.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(stored);
    EXPECT_FALSE(storedAgain);
    EXPECT_FALSE(cache.Storing());
    EXPECT_TRUE(Temporaries(cache).empty());
    EXPECT_FALSE(fs::exists(fs::path(cache.Folder()) / "big.clip"));
    EXPECT_EQ(logged_.size(), 1u);
    // Turning storing off does not stop loading.
    EXPECT_TRUE(cache.LoadClip("small")) << "what was stored before stays good";
}

TEST_F(AssetCacheTest, TidyingRemovesOnlyTemporariesLeftByWritersThatAreGone) {
    AssetCache cache(dir_.string(), "images", "v1");
    ASSERT_TRUE(cache.StoreImage("a", MakeImage(1, 1)));
    const fs::path folder = cache.Folder();
    WriteBytes(folder / "a.png.111.tmp", {1, 2});
    WriteBytes(folder / "a.png.222.tmp", {1, 2});
    // Made an hour old, while the other temporary has just been written. Age is the only
    // difference that matters between them: an old one has no writer left, a new one may still be
    // in use.
    fs::last_write_time(folder / "a.png.111.tmp", fs::file_time_type::clock::now() - std::chrono::hours(1));
    cache.Tidy();
    EXPECT_FALSE(fs::exists(folder / "a.png.111.tmp"));
    EXPECT_TRUE(fs::exists(folder / "a.png.222.tmp")) << "may be a writer at work right now";
    EXPECT_TRUE(cache.LoadImage("a"));
}

}  // namespace
}  // namespace eng::assets
