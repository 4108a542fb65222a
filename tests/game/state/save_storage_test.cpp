/*
 * Exercises SaveStorage and OpenSaveStorage on a real directory, dir_, that comes from the
 * fixture. Tests save under names with a leading slash, then check the result through Read,
 * through Exists or by looking at the bare file name in dir_. Several tests count the entries of
 * dir_, so they rely on it starting empty, and an extra file put there changes the expected
 * number. Failure cases are built from real obstacles such as folders, links, pipes and a
 * file-size limit, not from mocks.
 */
#include "game/state/save_storage.hpp"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <gtest/gtest.h>

#include "save_dir_fixture.hpp"

namespace game::save {
namespace {

namespace fs = std::filesystem;
using SaveStorageTest = testing::SaveDirTest;
using Status = FileReadResult::Status;
using Bytes = std::vector<uint8_t>;

TEST_F(SaveStorageTest, NamesWithALeadingSeparatorStayInsideTheDirectory) {
    const SaveStorage storage(dir_);
    // With std::filesystem, joining dir_ to an absolute path such as "/Field.dat" discards dir_,
    // so the leading separators have to go before the join.
    EXPECT_EQ(storage.PathFor("/Field.dat"), dir_ / "Field.dat");
    EXPECT_EQ(storage.PathFor("SubData.dat"), dir_ / "SubData.dat");
    EXPECT_EQ(storage.PathFor("//MainData.dat"), dir_ / "MainData.dat");
}

TEST_F(SaveStorageTest, WrittenBytesReadBackUnchanged) {
    const SaveStorage storage(dir_);
    // The zeros inside the data and the 0xFF byte would expose any handling of the content as text
    // that ends at a zero.
    const std::vector<uint8_t> bytes{1, 0, 0, 0, 0xFF, 0x00, 0x7F};
    ASSERT_TRUE(storage.Write("/MainData.dat", bytes).ok);
    EXPECT_TRUE(storage.Exists("/MainData.dat"));
    EXPECT_EQ(FileBytes("MainData.dat"), bytes);
    const FileReadResult read = storage.Read("/MainData.dat");
    EXPECT_EQ(read.status, Status::Ok);
    EXPECT_EQ(read.bytes, bytes);
}

TEST_F(SaveStorageTest, EmptyFileReadsAsNoBytes) {
    const SaveStorage storage(dir_);
    ASSERT_TRUE(storage.Write("/SubData.dat", {}).ok);
    const FileReadResult read = storage.Read("/SubData.dat");
    // An empty save is valid content, so the status has to be Ok and not Missing.
    EXPECT_EQ(read.status, Status::Ok);
    EXPECT_TRUE(read.bytes.empty());
}

TEST_F(SaveStorageTest, MissingFileIsMissingNotAFailure) {
    const SaveStorage storage(dir_);
    EXPECT_FALSE(storage.Exists("/Field.dat"));
    const FileReadResult read = storage.Read("/Field.dat");
    EXPECT_EQ(read.status, Status::Missing);
    // Missing carries no error text, whereas a Failed read of a folder is expected to explain
    // itself.
    EXPECT_TRUE(read.error.empty());
}

TEST_F(SaveStorageTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const SaveStorage storage(dir_);
    ASSERT_TRUE(storage.Write("/Field.dat", std::vector<uint8_t>(88, 7)).ok);
    // The second write is the shorter one on purpose: overwriting in place without truncating
    // would leave 72 of the 88 old bytes after the 16 new ones.
    ASSERT_TRUE(storage.Write("/Field.dat", std::vector<uint8_t>(16, 1)).ok);
    EXPECT_EQ(FileBytes("Field.dat"), std::vector<uint8_t>(16, 1));
    EXPECT_FALSE(fs::exists(dir_ / "Field.dat.tmp"));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(SaveStorageTest, StaleTemporaryFromAnInterruptedWriteDoesNotMatter) {
    const SaveStorage storage(dir_);
    ASSERT_TRUE(storage.Write("/SubData.dat", Bytes{5, 5}).ok);
    PutFile("SubData.dat.tmp", {9, 9, 9, 9});  // a crash between writing and renaming
    EXPECT_EQ(storage.Read("/SubData.dat").bytes, (std::vector<uint8_t>{5, 5}));
    // One byte over a four-byte leftover: if the stale temporary were reused without truncating,
    // the save would read 6, 9, 9, 9.
    ASSERT_TRUE(storage.Write("/SubData.dat", Bytes{6}).ok);
    EXPECT_EQ(storage.Read("/SubData.dat").bytes, std::vector<uint8_t>{6});
}

TEST_F(SaveStorageTest, WriteCreatesAMissingDataDirectory) {
    // Two levels are missing, so creating just the last folder would not be enough.
    const SaveStorage storage(dir_ / "nested" / "deeper");
    ASSERT_TRUE(storage.Write("/SubData.dat", Bytes{1}).ok);
    EXPECT_TRUE(storage.Exists("/SubData.dat"));
}

TEST_F(SaveStorageTest, NothingInTheTemporaryFilesPlaceBlocksSaving) {
    const SaveStorage storage(dir_);
    ASSERT_TRUE(storage.Write("/MainData.dat", Bytes{1, 2, 3}).ok);
    // `make` puts one kind of obstacle at the temporary file's path, and `what` names it in
    // failure messages. The lambdas capture nothing, so they convert to plain function pointers.
    struct Case { const char* what; void (*make)(const fs::path& temp); };
    // The link points at a name that does not exist, so writing through it would create
    // "elsewhere". Opening a pipe for writing normally blocks until a reader appears, so a write
    // that used it would hang instead of failing.
    const Case cases[] = {
        {"an empty folder", [](const fs::path& t) { fs::create_directories(t); }},
        {"a folder with files", [](const fs::path& t) { fs::create_directories(t / "x"); }},
        {"a link to elsewhere", [](const fs::path& t) { fs::create_symlink(t.parent_path() / "elsewhere", t); }},
        {"a pipe nobody reads", [](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }},
    };
    // Each case saves a different byte, 4 to 7, so a write that claims success but keeps the
    // previous content is noticed.
    uint8_t next = 4;
    for (const Case& c : cases) {
        const fs::path temp = dir_ / "MainData.dat.tmp";
        // Clears what the previous case left; remove_all deletes a link itself, not its target.
        fs::remove_all(temp);
        c.make(temp);
        ASSERT_TRUE(storage.Write("/MainData.dat", Bytes{next}).ok) << c.what;
        EXPECT_EQ(FileBytes("MainData.dat"), Bytes{next}) << c.what;
        EXPECT_FALSE(fs::exists(dir_ / "elsewhere")) << c.what << ": the link was followed";
        ++next;
    }
    // Only what was in the way is left: no temporary file of ours stays behind.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 2u);
}

TEST_F(SaveStorageTest, FilesWrittenTogetherAreReplacedTogetherOrNotAtAll) {
    const SaveStorage storage(dir_);
    const Bytes a{1}, b{2}, c{3};
    const FileToWrite first[] = {{"/Field.dat", a}, {"/MainData.dat", b}, {"/SubData.dat", c}};
    ASSERT_TRUE(storage.WriteTogether(first).ok);
    EXPECT_EQ(FileBytes("Field.dat"), a);
    EXPECT_EQ(FileBytes("MainData.dat"), b);
    EXPECT_EQ(FileBytes("SubData.dat"), c);

    fs::remove(dir_ / "SubData.dat");
    // A plain file cannot be renamed over a folder, and the folder inside keeps this one from
    // being removed as an empty one. The obstacle is on the last file of the list, so the two
    // before it must still hold their old bytes afterwards.
    fs::create_directories(dir_ / "SubData.dat" / "blocked");
    const Bytes n{9};
    const FileToWrite second[] = {{"/Field.dat", n}, {"/MainData.dat", n}, {"/SubData.dat", n}};
    const FileWriteResult written = storage.WriteTogether(second);
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("SubData.dat"), std::string::npos) << written.error;
    EXPECT_EQ(FileBytes("Field.dat"), a);
    EXPECT_EQ(FileBytes("MainData.dat"), b);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SaveStorageTest, AFileThatCannotBeWrittenInFullReplacesNothing) {
    const SaveStorage storage(dir_);
    const Bytes oldField{1}, oldMain{2}, oldSub{3};
    const FileToWrite before[] = {{"/Field.dat", oldField}, {"/MainData.dat", oldMain}, {"/SubData.dat", oldSub}};
    ASSERT_TRUE(storage.WriteTogether(before).ok);
    // A disk that fills up during the last file: the process may not write files past 4 KB.
    const Bytes small(100, 7), large(64 * 1024, 8);
    // The two 100-byte files fit under the 4096-byte limit and the 65536-byte one does not, so
    // only SubData.dat can hit it.
    const FileToWrite after[] = {{"/Field.dat", small}, {"/MainData.dat", small}, {"/SubData.dat", large}};
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write call returns an error instead.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    tight.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const FileWriteResult written = storage.WriteTogether(after);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit applies to the whole process, so it is lifted before the signal's handling is
    // restored and before the expectations run, whose own output might go to a file.
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("SubData.dat"), std::string::npos) << written.error;
    EXPECT_EQ(FileBytes("Field.dat"), oldField);
    EXPECT_EQ(FileBytes("MainData.dat"), oldMain);
    EXPECT_EQ(FileBytes("SubData.dat"), oldSub);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 3u);  // the temporary files are gone too
}

TEST_F(SaveStorageTest, OpeningAFolderMakesItOrSaysWhyItCannot) {
    const OpenedSaveStorage made = OpenSaveStorage(dir_ / "new" / "folder");
    ASSERT_TRUE(made.storage) << made.error;
    EXPECT_TRUE(fs::is_directory(dir_ / "new" / "folder"));
    EXPECT_TRUE(fs::is_empty(dir_ / "new" / "folder"));  // the write check cleans up

    PutFile("plain-file", {0});
    // Refused in turn: a path that is itself a file, a path that runs through a file, and an empty
    // path.
    for (const fs::path& bad : {dir_ / "plain-file", dir_ / "plain-file" / "below", fs::path()}) {
        const OpenedSaveStorage refused = OpenSaveStorage(bad);
        EXPECT_FALSE(refused.storage) << bad;
        EXPECT_FALSE(refused.error.empty()) << bad;
    }
}

TEST_F(SaveStorageTest, WriteIntoADataDirectoryThatIsAFileFails) {
    PutFile("blocker", {0});
    // Construction gives no verdict on the directory here; the failure shows up in the result of
    // Write.
    const SaveStorage storage(dir_ / "blocker");
    EXPECT_FALSE(storage.Write("/SubData.dat", Bytes{1}).ok);
}

TEST_F(SaveStorageTest, UnreadableEntriesAreFailures) {
    const SaveStorage storage(dir_);
    fs::create_directories(dir_ / "Field.dat");
    const FileReadResult notAFile = storage.Read("/Field.dat");
    EXPECT_EQ(notAFile.status, Status::Failed);
    EXPECT_FALSE(notAFile.error.empty());
    // A folder with the save's name does not count as an existing save, yet Read calls it Failed,
    // not Missing.
    EXPECT_FALSE(storage.Exists("/Field.dat"));

    PutFile("MainData.dat", {});
    // One byte over the cap tests the refusal right at its edge.
    fs::resize_file(dir_ / "MainData.dat", SaveStorage::MAX_FILE_BYTES + 1);  // sparse, cheap
    const FileReadResult tooLarge = storage.Read("/MainData.dat");
    EXPECT_EQ(tooLarge.status, Status::Failed);
    EXPECT_TRUE(tooLarge.bytes.empty());
}

}  // namespace
}  // namespace game::save
