// The long-play tools on the real table: a recorded session replays to the same event stream, the
// lab's table says what the events say, and the soak keeps its books and notices a jammed table.
// Minutes of game time each, so labelled long.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/json_line.hpp"
#include "engine/platform/frame_recording.hpp"
#include "game/lab/lab_report.hpp"
#include "game/runs/headless_run.hpp"
#include "game/runs/soak_run.hpp"
#include "game/state/game_session.hpp"
#include "support/test_dir.hpp"

namespace game {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LongPlay, ARecordedTwoMinuteSessionReplaysToTheSameEventStream) {
    const auto dir = test::FreshTestDir("long_play");
    std::filesystem::create_directories(dir);
    const std::string recording = (dir / "session.jsonl").string();

    eng::FrameRecorder recorder;
    eng::RecordingHeader header;
    header.Set("build", "this test");
    ASSERT_TRUE(recorder.Open(recording, header));
    HeadlessOptions played;
    played.seconds = 120.0;
    played.seed = 11;
    played.autoplay = true;
    played.eventsPath = (dir / "played.jsonl").string();
    played.recorder = &recorder;
    std::FILE* quiet = std::tmpfile();
    const HeadlessResult first = RunHeadless(played, quiet);
    ASSERT_TRUE(recorder.Close());
    ASSERT_TRUE(first.balanced);

    eng::FrameReplayer replayer;
    std::string error;
    ASSERT_EQ(replayer.Open(recording, "this test", error), eng::FrameReplayer::OpenResult::Ok) << error;
    HeadlessOptions again;
    again.seed = 11;
    again.autoplay = true;  // the table's own autoplay settings; the finger's input is in the file
    again.eventsPath = (dir / "replayed.jsonl").string();
    again.replayer = &replayer;
    const HeadlessResult second = RunHeadless(again, quiet);
    std::fclose(quiet);
    EXPECT_TRUE(second.replayError.empty()) << second.replayError;
    EXPECT_EQ(second.steps, first.steps);

    const std::string a = ReadAll(played.eventsPath);
    const std::string b = ReadAll(again.eventsPath);
    EXPECT_GT(std::count(a.begin(), a.end(), '\n'), 500) << "two minutes of autoplay drop hundreds of coins";
    EXPECT_TRUE(a == b) << "the replay's event stream differs from the session's";
}

// Counts the events of a file by type (and coin losses by place) the plainest way, to hold the
// lab's table against.
struct PlainCount {
    std::map<std::string, int64_t> byType, lostBy;
    int64_t lastBalance = -1;
};

PlainCount CountPlainly(const std::string& path) {
    PlainCount c;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        eng::json::Value e;
        if (!eng::json::Parse(line, e)) continue;
        const std::string type = e.StringOr("type", "");
        ++c.byType[type];
        if (type == "coin.lost") ++c.lostBy[e.StringOr("where", "")];
        if (e.Find("balance")) c.lastBalance = e.IntOr("balance", -1);
    }
    return c;
}

TEST(LongPlay, TheLabsTableSaysWhatTheEventsSay) {
    const auto dir = test::FreshTestDir("long_play");
    std::filesystem::create_directories(dir);
    HeadlessOptions run;
    run.seconds = 45.0;
    run.seed = 23;  // a run that drops over 100 coins, draws, starts a fever and loses balls
    run.autoplay = true;
    run.eventsPath = (dir / "run.jsonl").string();
    std::FILE* quiet = std::tmpfile();
    const HeadlessResult result = RunHeadless(run, quiet);
    std::fclose(quiet);

    lab::LabRun labRun;
    labRun.seed = 23;
    ASSERT_TRUE(lab::TallyEventFile(run.eventsPath, labRun.tally));
    std::string error;
    ASSERT_TRUE(lab::WriteLabFiles(dir.string(), {labRun}, 0.75, "", error)) << error;

    // The CSV's header and its one row, as a map.
    std::istringstream csv(ReadAll(dir / "runs.csv"));
    std::string headerLine, rowLine;
    std::getline(csv, headerLine);
    std::getline(csv, rowLine);
    std::map<std::string, std::string> row;
    std::istringstream h(headerLine), r(rowLine);
    for (std::string name, value; std::getline(h, name, ',') && std::getline(r, value, ',');) row[name] = value;

    const PlainCount plain = CountPlainly(run.eventsPath);
    auto n = [&plain](const char* type) {
        auto it = plain.byType.find(type);
        return std::to_string(it == plain.byType.end() ? 0 : it->second);
    };
    auto lost = [&plain](const char* where) {
        auto it = plain.lostBy.find(where);
        return std::to_string(it == plain.lostBy.end() ? 0 : it->second);
    };
    EXPECT_EQ(row["seed"], "23");
    EXPECT_EQ(row["dropped"], n("coin.dropped"));
    EXPECT_EQ(row["credited"], n("coin.credited"));
    EXPECT_EQ(row["paid_payout"], n("payout.coin"));
    EXPECT_EQ(row["draws"], n("slot.outcome"));
    EXPECT_EQ(row["stocks"], n("slot.stock"));
    EXPECT_EQ(row["fevers"], n("fever.start"));
    EXPECT_EQ(row["balls_fell"], n("ball.fell"));
    EXPECT_EQ(row["lost_left"], lost("left"));
    EXPECT_EQ(row["lost_right"], lost("right"));
    EXPECT_EQ(row["lost"], n("coin.lost"));
    EXPECT_EQ(row["final_balance"], std::to_string(plain.lastBalance));
    // And the events agree with the run itself.
    EXPECT_EQ(row["final_balance"], std::to_string(result.balance));
    EXPECT_GT(std::stoi(row["dropped"]), 100);
}

TEST(LongPlay, TheSoakKeepsItsBooksAcrossTableRebuildsAndSmartBallTrips) {
    SoakOptions soak;
    soak.hours = 4.0 / 60.0;
    soak.seed = 2;
    soak.checkEvery = 30.0;
    soak.rebuildEvery = 60.0;
    soak.smartBallVisit = 15.0;
    std::FILE* quiet = std::tmpfile();
    const SoakResult result = RunSoak(soak, quiet);
    std::fclose(quiet);
    // Each trip away takes the smart ball table's launches and its drain, so the trips begin at
    // about 60 and 120 s of the pusher table's time and at most one more fits before the end.
    EXPECT_GE(result.rebuilds, 2);
    EXPECT_EQ(result.smartBallVisits, result.rebuilds);
    EXPECT_GT(result.smartBallLaunched, 2 * 30);  // a launch per 0.4 s held
    EXPECT_GT(result.smartBallSeconds, 2 * 15.0);
    EXPECT_EQ(result.ledgerFailures, 0);
    EXPECT_EQ(result.walletFailures, 0);
    EXPECT_TRUE(result.Clean()) << result.alarms.front();
    ASSERT_GE(result.samples.size(), 4u);
    EXPECT_GT(result.samples.back().rssKb, 0);
}

// Stopped early (as a signal does), the soak ends after the frame in hand with what it saw so far.
TEST(LongPlay, ASoakStoppedEarlyEndsAtOnceWithItsFigures) {
    std::atomic<bool> stop{false};
    SoakOptions soak;
    soak.hours = 1.0;
    soak.seed = 5;
    soak.checkEvery = 20.0;
    soak.stopRequested = &stop;
    soak.meddle = [&stop](GameSession&, double time) {
        if (time >= 45.0) stop = true;
    };
    std::FILE* quiet = std::tmpfile();
    const SoakResult result = RunSoak(soak, quiet);
    std::fclose(quiet);
    EXPECT_TRUE(result.stoppedEarly);
    EXPECT_LT(result.gameSeconds, 46.0);
    EXPECT_EQ(result.samples.size(), 2u);  // the checks at 20 and 40 s
    EXPECT_TRUE(result.Clean()) << result.alarms.front();
}

TEST(LongPlay, TheSoakWatchdogFiresOnAPusherForcedToStall) {
    SoakOptions soak;
    soak.hours = 3.0 / 60.0;
    // A seed whose table is out of lotteries for most of the pinned stretch: a lottery holds the
    // pusher, and its time is rightly not counted against it.
    soak.seed = 6;
    soak.checkEvery = 10.0;
    soak.limits.pusherStill = 30.0;
    // From the first minute on the plate's phase is pinned: the pusher may move but does not.
    soak.meddle = [](GameSession& session, double time) {
        if (time >= 60.0) session.state.pusher.angle = 0.5f;
    };
    std::FILE* quiet = std::tmpfile();
    const SoakResult result = RunSoak(soak, quiet);
    std::fclose(quiet);
    // A still pusher soon stops the credits too; the pusher is what is seen first, and once.
    ASSERT_FALSE(result.alarms.empty());
    EXPECT_NE(result.alarms[0].find("the pusher has not moved"), std::string::npos) << result.alarms[0];
    int pusherAlarms = 0;
    for (const std::string& a : result.alarms)
        if (a.find("the pusher has not moved") != std::string::npos) ++pusherAlarms;
    EXPECT_EQ(pusherAlarms, 1);
    EXPECT_EQ(result.ledgerFailures, 0);
    EXPECT_EQ(result.walletFailures, 0);
}

}  // namespace
}  // namespace game
