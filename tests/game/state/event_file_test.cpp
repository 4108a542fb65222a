// The event file says when it could not be written whole, and why.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/event_file.hpp"
#include "game/state/event_log.hpp"
#include "support/test_dir.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(EventFile, EveryWayOfNotWritingTheFileIsAFailureWithTheReason) {
    const fs::path dir = ::test::FreshTestDir("event_file");
    fs::create_directories(dir);
    struct Case {
        const char* what;
        std::string path;
        bool opens;
        // Part of the system's own error text, in the words Linux uses.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a folder that does not exist", (dir / "missing" / "events.jsonl").string(), false, "No such file"},
        {"a folder in its place", dir.string(), false, "Is a directory"},
        // A full disk takes the open and refuses the bytes, which show only when flushed.
        {"a full disk", "/dev/full", true, "No space left"},
    };
    // A hundred of these make over 20,000 bytes a case, so a refusal may come while writing or at
    // the close; either way it has to be remembered.
    const std::string line(200, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventFile file;
        EXPECT_EQ(file.Open(c.path), c.opens);
        // In the first two cases the file never opened, and writing to it must still do no harm.
        for (int i = 0; i < 100; ++i) file.WriteLine(line);
        // Close answers whether the whole file was written, so it is false even when there was
        // nothing open to close.
        EXPECT_FALSE(file.Close());
        EXPECT_TRUE(file.Failed());
        EXPECT_NE(file.Error().find(c.path), std::string::npos) << file.Error();
        EXPECT_NE(file.Error().find(c.reason), std::string::npos) << file.Error();
    }
    fs::remove_all(dir);
}

TEST(EventFile, AWholeFileClosesCleanAndANewOpenForgetsAnOldFailure) {
    const fs::path dir = ::test::FreshTestDir("event_file");
    fs::create_directories(dir);
    EventFile file;
    // One object makes both opens, so the first leaves a failure behind for the second to clear.
    EXPECT_FALSE(file.Open((dir / "no" / "such").string()));
    ASSERT_TRUE(file.Open((dir / "events.jsonl").string()));
    EXPECT_FALSE(file.Failed());
    file.WriteLine("{}");
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.Error().empty());
    fs::remove_all(dir);
}

TEST(EventLogFile, AFullDiskIsReportedWhenTheLogCloses) {
    EventLog log;
    ASSERT_TRUE(log.OpenFile("/dev/full"));
    // Ten short records can wait in a buffer, so the close is the first call sure to meet the
    // refusal.
    for (int i = 0; i < 10; ++i) log.Record("coin.dropped").Int("i", i);
    EXPECT_FALSE(log.Close());
    // Read after the close, which therefore must not wipe the reason.
    EXPECT_NE(log.FileError().find("/dev/full"), std::string::npos) << log.FileError();
    // A close that fails still leaves the log closed.
    EXPECT_FALSE(log.IsOpen());
}

}  // namespace
}  // namespace game
