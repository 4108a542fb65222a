/*
 * Parses command lines in-process, without starting the game, and checks what comes of them. A
 * test hands its arguments to Parse, which puts a program name in front and calls ParseOptions; an
 * accepted line is judged by the fields of Options, a refused one by its false return and the
 * message in the error string. Some options belong to one kind of run, so many lines here carry a
 * companion such as --headless or --screenshot. The last part turns to the build settings: the
 * digits of the hidden code and the links behind two buttons.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// The arguments are taken by value because the program name is inserted at the front, as argv[0]
// is on a real command line, and the caller's table must stay as it was. {"--seed", "0"} thus
// reaches ParseOptions as three arguments. The array holds just the counted pointers and no
// closing null, so the parser must go by the count.
bool Parse(std::vector<const char*> args, Options& o, std::string& error) {
    args.insert(args.begin(), "coin-carnival");
    return ParseOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(Options, HeadlessRunsTakeTheirSettings) {
    Options o;
    std::string error;
    // An ASSERT, not an EXPECT: the fields below mean nothing when the line was refused, and the
    // error text is printed to say why.
    ASSERT_TRUE(Parse({"--headless", "--autoplay", "--seconds", "600", "--seed", "42", "--events", "ev.jsonl",
                       "--data", "saves"}, o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_DOUBLE_EQ(o.seconds, 600.0);
    // The seed is an optional, so this holds only when a seed was given and is 42; an empty one
    // never equals a number.
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.eventsPath, "ev.jsonl");
    EXPECT_EQ(o.dataDirectory, "saves");
}

TEST(Options, WindowAndScreenshotSettings) {
    Options o;
    std::string error;
    // --frames is accepted here because --screenshot stands beside it; on its own it is refused,
    // as the table of bad lines further down shows. The window's size is read as width, then
    // height.
    ASSERT_TRUE(Parse({"--window", "720x1280", "--screenshot", "out.png", "--frames", "30", "--mute"}, o, error));
    EXPECT_EQ(o.window, glm::ivec2(720, 1280));
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_TRUE(o.mute);
}

TEST(Options, TheWindowedGameOpensOnTheTitleInTheChosenLanguage) {
    Options o;
    std::string error;
    // Nothing but the program name is passed, so the scene and the language checked next are the
    // defaults.
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_EQ(o.scene, "Title");
    EXPECT_EQ(o.language, "");  // the device's
    ASSERT_TRUE(Parse({"--lang", "ja"}, o, error)) << error;
    EXPECT_EQ(o.language, "ja");
}

TEST(Options, AMachineLabTakesItsMachineAndItsCounts) {
    Options o;
    std::string error;
    // Bingo takes both counts, balls and lotteries. The machines in the loop below take lotteries
    // alone.
    ASSERT_TRUE(Parse({"--headless", "--machine", "bingo", "--balls", "2000", "--lotteries", "5", "--seed", "3"}, o, error))
        << error;
    EXPECT_EQ(o.machine, "bingo");
    EXPECT_EQ(o.balls, 2000);
    EXPECT_EQ(o.lotteries, 5);
    // The jackpot-chance machines' labs are the same command; they play whole lotteries only.
    for (const char* machine : {"square", "big"}) {
        Options jpc;
        ASSERT_TRUE(Parse({"--headless", "--machine", machine, "--lotteries", "20"}, jpc, error)) << error;
        EXPECT_EQ(jpc.machine, machine);
        EXPECT_EQ(jpc.lotteries, 20);
        // The same Options and error string have just been through a successful parse, so the
        // message checked next has to come from this refusal.
        EXPECT_FALSE(Parse({"--headless", "--machine", machine, "--balls", "20"}, jpc, error)) << machine;
        EXPECT_NE(error.find("plays whole lotteries"), std::string::npos) << error;
    }
    // An unknown machine is answered with the full list of known ones. A machine added to the game
    // changes this text and the lists in the two loops of this test.
    EXPECT_FALSE(Parse({"--headless", "--machine", "slot", "--lotteries", "2"}, o, error));
    EXPECT_NE(error.find("--machine wants one of bingo, square, big"), std::string::npos) << error;
    // The help names every machine lab.
    for (const char* machine : {"bingo", "square", "big"})
        EXPECT_NE(Usage().find(machine), std::string::npos) << machine;
}

// A broad sweep that asks only for a refusal with some message. The wording is pinned by the test
// after it.
TEST(Options, BadInputIsRefusedWithAReason) {
    // Three kinds of fault are mixed here: an option without its value, a value of the wrong form
    // or range, and an unknown option. "0x100" as a window is a width of 0 and a height of 100,
    // not a hexadecimal number.
    const std::vector<std::vector<const char*>> bad = {
        {"--seconds"}, {"--seconds", "-3"}, {"--seconds", "ten"}, {"--seed", "12abc"}, {"--frames", "0"},
        {"--window", "big"}, {"--window", "0x100"}, {"--wat"}, {"--data"}, {"--data", ""},
        {"--lang"}, {"--lang", "fr"}, {"--lang", "ja;x"},
        {"--machine"}, {"--balls", "0"}, {"--balls", "2.5"}, {"--balls", "many"}, {"--lotteries", "-1"},
    };
    for (const auto& args : bad) {
        Options o;
        // Fresh for each line; a message left by the line before would otherwise pass for this
        // line's reason.
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// Each bad command line is refused, and the message names what is wrong with it.
TEST(Options, NonsenseIsRefusedWithAMessageThatSaysWhy) {
    struct Case {
        std::vector<const char*> args;
        // A fragment to be found anywhere in the message, so the rest of the sentence can be
        // reworded freely.
        const char* says;
    };
    // The companions decide which rule is tested. With --headless in front, "--seconds nan" can
    // only fail for its value, while "--seconds 5" alone has a good value and fails for its kind
    // of run; --frames and --screenshot pair up the same way. The seed 18446744073709551616 is
    // 2^64, one more than 64 bits hold, and the number just below it is accepted in the next test.
    // Signs, leading spaces and hexadecimal are refused even where a C number parser would take
    // them.
    const std::vector<Case> cases = {
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed wants a whole number"},
        {{"--seed", "+5"}, "--seed wants"},
        {{"--seed", " 5"}, "--seed wants"},
        {{"--seed", "0x10"}, "--seed wants"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--screenshot", ""}, "--screenshot wants a file name"},
        {{"--headless", "--events", ""}, "--events wants a file name"},
        {{"--headless", "--seconds", "nan"}, "--seconds wants"},
        {{"--headless", "--seconds", "inf"}, "--seconds wants"},
        {{"--headless", "--seconds", "0"}, "--seconds wants"},
        {{"--headless", "--seconds", "0.001"}, "--seconds wants"},  // less than a frame: nothing would play
        {{"--headless", "--seconds", "1e8"}, "--seconds wants"},
        {{"--headless", "--seconds", "0x10"}, "--seconds wants"},
        {{"--screenshot", "a.png", "--frames", "1.5"}, "--frames wants a whole number"},
        {{"--screenshot", "a.png", "--frames", "1e3"}, "--frames wants a whole number"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seconds", "5"}, "--seconds applies only to a headless run"},
        {{"--autoplay"}, "--autoplay applies only to a headless run"},
        {{"--smartball", "2"}, "--smartball applies only to a headless run"},
        {{"--headless", "--smartball", "0"}, "--smartball wants a table's number"},
        {{"--headless", "--smartball", "2", "--balls", "-3"}, "--balls wants a whole number"},
        {{"--headless", "--smartball", "2", "--seconds", "5"}, "the smart ball lab counts balls"},
        {{"--headless", "--smartball", "2", "--machine", "bingo"}, "--smartball plays a smart ball table"},
        {{"--headless", "--scene", "SmartBall1"}, "--scene does not apply to a headless run"},
        {{"--scene", ""}, "--scene wants a scene's name"},
        {{"--screenshot", "a.png", "--events", "e.jsonl"}, "--events does not apply to a screenshot"},
        {{"--frames", "10"}, "--frames applies only to a screenshot"},
        {{"--headless", "--window", "540x960"}, "--window does not apply to a headless run"},
        {{"--headless", "--fullscreen"}, "--fullscreen does not apply to a headless run"},
        {{"--headless", "--mute"}, "--mute does not apply to a headless run"},
        {{"--headless", "--screenshot", "a.png"}, "cannot be combined"},
        {{"--data", ""}, "--data wants a folder"},
        {{"--lang", "fr"}, "--lang wants en or ja"},
        {{"--headless", "--lang", "ja"}, "--lang does not apply to a headless run"},
        {{"table"}, "unknown option table"},
        // The long-play commands.
        {{"--record", "a", "--replay", "b"}, "cannot be combined"},
        {{"--screenshot", "a.png", "--record", "r"}, "--record does not apply to a screenshot"},
        {{"--replay", ""}, "--replay wants a file name"},
        {{"--runs", "4"}, "--runs applies only to the balance lab"},
        {{"--lab", ""}, "--lab wants a folder"},
        {{"--lab", "d", "--runs", "0"}, "--runs wants a whole number"},
        {{"--lab", "d", "--runs", "2.5"}, "--runs wants a whole number"},
        {{"--lab", "d", "--jobs", "0"}, "--jobs wants a whole number"},
        {{"--lab", "d", "--minutes", "-1"}, "--minutes wants"},
        {{"--lab", "d", "--autoplay"}, "--autoplay applies only to a headless run"},
        {{"--lab", "d", "--soak", "1"}, "separate commands"},
        {{"--merge"}, "--merge applies only to the balance lab"},
        {{"--lab", "d", "--merge", "--runs", "4"}, "--merge gathers the runs already played"},
        {{"--lab", "d", "--merge", "--seed", "4"}, "--merge gathers the runs already played"},
        {{"--soak", "0"}, "--soak wants"},
        {{"--soak", "x"}, "--soak wants"},
        {{"--soak", "2", "--record", "r"}, "--record does not apply to the soak"},
    };
    for (const Case& c : cases) {
        std::string line;
        // The line is joined again only for the failure message. The space after each argument
        // lets an empty value show, as two spaces in a row.
        for (const char* a : c.args) line += std::string(a) + " ";
        Options o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << line;
        EXPECT_NE(error.find(c.says), std::string::npos) << line << "-> " << error;
    }
}

// Zero is a seed like the others, so it cannot also stand for "none given"; that is what the empty
// optional is for. The range runs up to the largest 64-bit value, which a parser going through a
// signed type or a double would spoil.
TEST(Options, EverySeedIsASeedAndNoneMeansAFreshOne) {
    struct Case {
        std::vector<const char*> args;
        std::optional<uint64_t> seed;
    };
    // The last line uses the --name=value form, which must give the same result as two separate
    // arguments. A switch such as --mute refuses that form, as the table above shows.
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{"--seed", "0"}, 0u},
        {{"--seed", "18446744073709551615"}, UINT64_MAX},
        {{"--headless", "--seed=7", "--seconds=2.5"}, 7u},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(Parse(c.args, o, error)) << error;
        // The first case has no arguments, and back() on an empty vector is undefined, hence the
        // test for empty before it.
        EXPECT_EQ(o.seed, c.seed) << (c.args.empty() ? "no arguments" : c.args.back());
    }
}

TEST(Options, TheSmartBallLabTakesATableAndBalls) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--smartball", "4", "--seed", "9"}, o, error)) << error;
    EXPECT_EQ(o.smartBall, 4);
    EXPECT_EQ(o.balls, 1000);  // the lab's default
    // Parsed into the same Options as before: a second command line may set --smartball again, and
    // the count it gives replaces the default of 1000.
    ASSERT_TRUE(Parse({"--headless", "--smartball", "2", "--balls", "300"}, o, error)) << error;
    EXPECT_EQ(o.balls, 300);
}

// Each command gets its own Options, so no field set by one can be mistaken for the work of the
// next. The fractions 2.5 and 0.5 show that minutes and hours need not be whole, unlike runs and
// jobs.
TEST(Options, LongPlayCommandsTakeTheirSettings) {
    Options lab;
    std::string error;
    ASSERT_TRUE(Parse({"--lab", "out", "--runs", "4", "--minutes", "2.5", "--jobs", "3", "--seed", "9"}, lab, error)) << error;
    EXPECT_EQ(lab.labDir, "out");
    EXPECT_EQ(lab.labRuns, 4);
    EXPECT_DOUBLE_EQ(lab.labMinutes, 2.5);
    EXPECT_EQ(lab.labJobs, 3);
    EXPECT_EQ(lab.seed, 9u);
    Options soak;
    ASSERT_TRUE(Parse({"--soak", "0.5"}, soak, error)) << error;
    EXPECT_DOUBLE_EQ(soak.soakHours, 0.5);
    Options replay;
    ASSERT_TRUE(Parse({"--headless", "--replay", "bug.jsonl"}, replay, error)) << error;
    EXPECT_EQ(replay.replayPath, "bug.jsonl");
    Options record;
    // Recording does not need --headless, and events may be written along with it.
    ASSERT_TRUE(Parse({"--record", "run.jsonl", "--events", "e.jsonl"}, record, error)) << error;
    EXPECT_EQ(record.recordPath, "run.jsonl");
}

// No option names the mode; Mode() works it out from the fields that parsing filled in, so each
// line must be accepted before its mode is asked for.
TEST(Options, TheModeFollowsFromTheOptions) {
    struct Case {
        std::vector<const char*> args;
        RunMode mode;
    };
    // Each element is spelled Case{...} because the loop deduces its list type from the elements,
    // which bare braces would not allow. The less obvious rows: --fullscreen leaves a screenshot a
    // screenshot, the smart ball lab and a replay count as headless runs, and --record alone still
    // opens the window.
    for (const Case& c : {Case{{}, RunMode::Window}, Case{{"--window", "300x400", "--mute"}, RunMode::Window},
                          Case{{"--screenshot", "a.png", "--fullscreen"}, RunMode::Screenshot},
                          Case{{"--headless", "--autoplay"}, RunMode::Headless},
                          Case{{"--headless", "--smartball", "3", "--balls", "40", "--seed", "2"}, RunMode::Headless},
                          Case{{"--scene", "SmartBall3"}, RunMode::Window},
                          Case{{"--lab", "out", "--runs", "4", "--minutes", "2.5", "--jobs", "3"}, RunMode::Lab},
                          Case{{"--soak", "0.5", "--seed", "3"}, RunMode::Soak},
                          Case{{"--headless", "--replay", "bug.jsonl", "--events", "e.jsonl"}, RunMode::Headless},
                          Case{{"--record", "run.jsonl"}, RunMode::Window}}) {
        Options o;
        std::string error;
        ASSERT_TRUE(Parse(c.args, o, error)) << error;
        EXPECT_EQ(o.Mode(), c.mode);
    }
}

}  // namespace
}  // namespace app

#include "app/build_settings.hpp"

namespace app {
namespace {

// Each character is one press, a digit from 0 to 3 naming the button, and the code is exactly
// eight long. "20311302" becomes 2, 0, 3, 1, 1, 3, 0, 2.
TEST(BuildSettings, TheHiddenCodeIsEightPressesOfTheFourButtons) {
    std::array<int32_t, 8> code{};
    ASSERT_TRUE(ParseHiddenCode("20311302", code));
    EXPECT_EQ(code, (std::array<int32_t, 8>{2, 0, 3, 1, 1, 3, 0, 2}));
    // In turn: empty, one press short, one too many, a button beyond 3, and a character that is no
    // digit.
    for (const char* bad : {"", "2031130", "203113020", "20311304", "2031130x"}) {
        // Starts out as the good code, so that the check below can tell that a refused string
        // leaves the caller's array as it was.
        std::array<int32_t, 8> kept = code;
        EXPECT_FALSE(ParseHiddenCode(bad, kept)) << bad;
        EXPECT_EQ(kept, code) << bad;
    }
    // The build's own settings come out whole.
    const game::GameSettings settings = BuildSettings();
    // An address is either configured (a web link) or empty, which hides its button.
    for (const std::string& link : {settings.siteUrl, settings.privacyUrl})
        EXPECT_TRUE(link.empty() || link.rfind("http", 0) == 0) << link;
    // Whatever code the build was given, each press must name one of the four buttons.
    for (int32_t press : settings.hiddenCode) EXPECT_TRUE(press >= 0 && press <= 3);
}

}  // namespace
}  // namespace app
