// The event log as tools outside the game read it: every line of a played run is one JSON object
// that a strict reader accepts (no key twice: readers differ on which of two equal keys wins), and
// every lottery the main lottery runs was recorded when it was queued, whoever queued it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/runs/headless_run.hpp"
#include "game/state/event_log.hpp"
#include "support/test_dir.hpp"

namespace game {
namespace {

// A JSON reader that refuses what lenient ones let through: a key twice in one object, trailing
// text. Returns false with the reason.
class StrictJson {
public:
    // Keeps a reference, not a copy, so the text must outlive the reader. The cursor is never
    // rewound, so one reader serves one text.
    explicit StrictJson(const std::string& text) : s_(text) {}
    // Reads one value from the start and accepts only blanks after it. The outermost keys land in
    // top with their values as raw text, strings still in their quotes; on failure top may be
    // partly filled and why holds the reason.
    bool Object(std::map<std::string, std::string>& top, std::string& why) {
        top_ = &top;
        const bool ok = Value(0) && (Space(), i_ == s_.size());
        // A refused value has already left its reason in why_, so an empty one means the value was
        // fine and something followed it.
        if (!ok) why = why_.empty() ? "trailing text at " + std::to_string(i_) : why_;
        return ok;
    }

private:
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }
    // Keeps the first reason only, and returns false so that callers can fail in one statement.
    bool Fail(const std::string& why) {
        if (why_.empty()) why_ = why + " at " + std::to_string(i_);
        return false;
    }
    // Starts on the opening quote and leaves the cursor just past the closing one. The character
    // after a backslash is taken as it stands, so an escaped quote does not end the string: a\"b
    // reads as a"b.
    bool String(std::string& out) {
        if (i_ >= s_.size() || s_[i_] != '"') return Fail("expected a string");
        for (++i_; i_ < s_.size(); ++i_) {
            if (s_[i_] == '\\') {
                if (++i_ >= s_.size()) break;
                out += s_[i_];
            } else if (s_[i_] == '"') {
                ++i_;
                return true;
            } else {
                out += s_[i_];
            }
        }
        return Fail("unterminated string");
    }
    // Reads one value of whatever kind, calling itself for nested ones, and leaves the cursor just
    // past it. Depth is 0 only for the outermost value.
    bool Value(int depth) {
        Space();
        if (i_ >= s_.size()) return Fail("no value");
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            // Belongs to this one object, so a nested object may use a key its parent also has.
            std::set<std::string> keys;
            Space();
            // The empty object is settled here because the loop insists on a key each time round;
            // that also refuses a comma right before the closing brace.
            if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
            for (;;) {
                Space();
                std::string key;
                if (!String(key)) return false;
                if (!keys.insert(key).second) return Fail("key \"" + key + "\" twice");
                Space();
                if (i_ >= s_.size() || s_[i_++] != ':') return Fail("expected ':'");
                const size_t start = i_;
                if (!Value(depth + 1)) return false;
                // The slice runs from just after the colon to the value's end: {"kind":"x","n":1}
                // gives kind as "x" with its quotes and n as 1. Keys of nested objects are checked
                // but not stored.
                if (depth == 0) (*top_)[key] = s_.substr(start, i_ - start);
                Space();
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
                return Fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            ++i_;
            Space();
            if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
            for (;;) {
                // After a comma another value is required: in [1,] the word read at the bracket is
                // empty and is refused.
                if (!Value(depth + 1)) return false;
                Space();
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
                return Fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            std::string ignored;
            return String(ignored);
        }
        const size_t start = i_;
        while (i_ < s_.size() && std::string(",}] ").find(s_[i_]) == std::string::npos) ++i_;
        const std::string word = s_.substr(start, i_ - start);
        if (word == "true" || word == "false" || word == "null") return true;
        char* end = nullptr;
        std::strtod(word.c_str(), &end);
        // strtod stops at the first character it cannot use, so 12x leaves x behind and fails. An
        // empty word leaves nothing behind, hence its own test.
        if (word.empty() || *end != '\0') return Fail("not a value: " + word);
        return true;
    }

    const std::string& s_;
    size_t i_ = 0;
    std::string why_;
    std::map<std::string, std::string>* top_ = nullptr;
};

// Takes the outer quotes off a raw string value and passes others through: "x" becomes x, 1 stays
// 1. Escapes inside are left as written.
std::string Unquote(const std::string& v) { return v.size() >= 2 && v.front() == '"' ? v.substr(1, v.size() - 2) : v; }

TEST(EventStreamTest, AFieldNamedLikeALinesOwnKeysDoesNotRepeatThem) {
    EventLog log;
    std::string line;
    log.OpenSink([&line](const std::string& l) { line = l; });
    // The field called type collides with the line's own key and must come out as _type. The
    // strict reader below would refuse the line if any key, time included, stood in it twice.
    log.Record("jackpot.start").Int("type", 1).Str("step", "x").Num("time", 2.0);
    std::map<std::string, std::string> fields;
    std::string why;
    ASSERT_TRUE(StrictJson(line).Object(fields, why)) << why << ": " << line;
    EXPECT_EQ(Unquote(fields["type"]), "jackpot.start");
    EXPECT_EQ(fields["_type"], "1");
}

// A played run with its saves: the autoplay's lotteries, the saves, a quit.
TEST(EventStreamTest, EveryEventOfAPlayedRunReadsStrictlyAndEveryLotteryWasQueuedFirst) {
    const std::filesystem::path dir = test::FreshTestDir("event_stream");
    std::filesystem::create_directories(dir);
    HeadlessOptions options;
    options.seconds = 40.0;
    options.seed = 10;
    options.autoplay = true;
    options.eventsPath = (dir / "events.jsonl").string();
    options.dataDirectory = (dir / "saves").string();
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const HeadlessResult result = RunHeadless(options, quiet);
    std::fclose(quiet);
    ASSERT_TRUE(result.outputError.empty()) << result.outputError;

    std::ifstream in(options.eventsPath);
    std::string line;
    int lines = 0;
    // Counts per kind, and per event type, over the lines read so far; a kind not met yet counts
    // as 0.
    std::map<std::string, int> queued, started, types;
    while (std::getline(in, line)) {
        ++lines;
        std::map<std::string, std::string> fields;
        std::string why;
        ASSERT_TRUE(StrictJson(line).Object(fields, why)) << why << ": " << line;
        const std::string type = Unquote(fields["type"]);
        ++types[type];
        if (type == "lottery.queued") ++queued[Unquote(fields["kind"])];
        if (type == "lottery.start") {
            const std::string kind = Unquote(fields["kind"]);
            ++started[kind];
            // Checked at each start, not at the end, so the queuing must stand earlier in the
            // file. With one queued, a second start of that kind fails; more queued than started
            // is fine, as the run may end with some waiting.
            EXPECT_LE(started[kind], queued[kind]) << "a " << kind << " lottery started that nobody recorded queuing";
        }
    }
    // The loop passes on an empty file, so these totals make sure the run really produced lines,
    // saves and lotteries to check.
    EXPECT_GT(lines, 100);
    EXPECT_GT(types["save.write"], 0);
    EXPECT_EQ(types["save.load"], 1);
    int lotteries = 0;
    for (const auto& [kind, n] : started) lotteries += n;
    EXPECT_GT(lotteries, 0) << "the run played no lottery; choose a longer run or another seed";
    // With an error code, a failed cleanup does not throw and so cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace game
