/*
 * Checks that a run can be recorded frame by frame and replayed exactly. One test sends a single
 * frame through its JSON line. The others share a fixture that records three frames to a file,
 * then open it with a replayer. Recorder and replayer are both handed the clock as it stands
 * before the frame advances it, so Note and Next must come before Advance. During replay the clock
 * also serves as the check that the run still follows the recording.
 */
#include "engine/platform/frame_recording.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_dir.hpp"

namespace eng {
namespace {

// A first-frame press: held and just pressed at once, with two keys so that their order is tested
// too.
InputState Pressed(float x, float y) {
    InputState in;
    in.pointerDown = in.pointerPressed = true;
    in.pointerPosition = {x, y};
    in.screenSize = {720.0f, 1280.0f};
    in.keysPressed = {Key::Escape, Key::Enter};
    return in;
}

TEST(FrameRecording, AFrameLineReadsBackToTheSameBits) {
    RecordedFrame f;
    f.frame = 7;
    f.step = 5;
    f.realTime = 0.1 + 1.0 / 3.0;  // a double that %.9g would not keep
    f.realSeconds = 1.0f / 60.0f;
    f.inputChanged = true;
    f.input = Pressed(270.123456f, 431.999f);
    RecordedFrame back;
    ASSERT_TRUE(ParseFrame(FrameToJson(f), back, InputState{}));
    EXPECT_EQ(back.frame, 7u);
    EXPECT_EQ(back.step, 5u);
    // Times are compared exactly, not nearly. A small rounding error would add up over a long
    // replay and could move a fixed step to another frame.
    EXPECT_EQ(back.realTime, f.realTime);
    EXPECT_EQ(back.realSeconds, f.realSeconds);
    EXPECT_TRUE(back.inputChanged);
    EXPECT_EQ(back.input.pointerPosition, f.input.pointerPosition);
    EXPECT_EQ(back.input.screenSize, f.input.screenSize);
    EXPECT_EQ(back.input.keysPressed, f.input.keysPressed);
    EXPECT_TRUE(back.input.pointerPressed);

    // A frame without input keeps the input it was given.
    RecordedFrame quiet = f;
    quiet.inputChanged = false;
    // The third argument supplies the input for a line that carries none, which is how unchanged
    // input passes from one frame to the next.
    ASSERT_TRUE(ParseFrame(FrameToJson(quiet), back, f.input));
    EXPECT_FALSE(back.inputChanged);
    EXPECT_EQ(back.input.pointerPosition, f.input.pointerPosition);

    // In turn: nothing at all, no frame time, a negative frame time, input without its position
    // and size, and a key number that does not exist.
    for (const char* bad : {"{}", R"({"f":1,"step":0,"rt":0})", R"({"f":1,"step":0,"rt":0,"dt":-1})",
                            R"({"f":1,"step":0,"rt":0,"dt":0.1,"in":{"down":1}})",
                            R"({"f":1,"step":0,"rt":0,"dt":0.1,"in":{"x":1,"y":1,"w":1,"h":1,"keys":[99]}})"})
        EXPECT_FALSE(ParseFrame(bad, back, InputState{})) << bad;
}

// Writes three frames as an engine would see them and plays them back against a clock.
class RecordedRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::FreshTestDir("frame_recording");
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "run.jsonl").string();
        RecordingHeader header;
        header.Set("build", "build-A");
        header.SetNumber("seed", 42);
        FrameRecorder recorder;
        ASSERT_TRUE(recorder.Open(path_, header));
        Clock clock;
        for (int i = 0; i < 3; ++i) {
            const InputState input = i == 1 ? Pressed(10.0f, 20.0f) : InputState{};
            // Noted before the clock moves, so the line holds the frame's starting state. Frame 1
            // alone has input, which gives the recording a change in and a change back.
            recorder.Note(clock, kDt[i], input);
            Advance(clock, kDt[i]);
        }
        ASSERT_TRUE(recorder.Close());
    }
    // What Engine::Frame does to the clock, enough for the checks.
    static void Advance(Clock& clock, float dt) {
        ++clock.frame;
        clock.realTime += dt;
        clock.accumulator += dt;
        // The small allowance keeps a step from slipping to the next frame when the summed times
        // fall a hair short of a whole step.
        while (clock.accumulator + 1e-9 >= Clock::kStepD) {
            clock.accumulator -= Clock::kStepD;
            ++clock.step;
        }
    }
    // Three different lengths, so a frame read twice or out of order would show in its time.
    static constexpr float kDt[3] = {1.0f / 60.0f, 0.031f, 1.0f / 144.0f};
    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(RecordedRun, PlaysBackTheSameFramesAndInput) {
    FrameReplayer replayer;
    std::string error;
    ASSERT_EQ(replayer.Open(path_, "build-A", error), FrameReplayer::OpenResult::Ok) << error;
    EXPECT_EQ(replayer.Header().Get("seed"), "42");
    Clock clock;
    InputState input;
    for (int i = 0; i < 3; ++i) {
        float dt = 0.0f;
        ASSERT_TRUE(replayer.Next(clock, dt, input, error)) << error;
        EXPECT_EQ(dt, kDt[i]);
        EXPECT_EQ(input.pointerDown, i == 1);
        // The same input object goes through all three frames, so frame 2 must clear the two keys
        // that frame 1 set.
        EXPECT_EQ(input.keysPressed.size(), i == 1 ? 2u : 0u);
        Advance(clock, dt);
    }
    float dt = 0.0f;
    // Next returns false both at the end and on a failure; the error text tells them apart.
    EXPECT_FALSE(replayer.Next(clock, dt, input, error));
    EXPECT_TRUE(error.empty()) << "the end of the recording is not an error";
}

TEST_F(RecordedRun, AnotherBuildsRecordingIsRefused) {
    FrameReplayer replayer;
    std::string error;
    // Another build could simulate differently, so the header's build name is compared on opening
    // and the error names the build that made the file.
    EXPECT_EQ(replayer.Open(path_, "build-B", error), FrameReplayer::OpenResult::OtherBuild);
    EXPECT_NE(error.find("build-A"), std::string::npos) << error;
    EXPECT_EQ(replayer.Open((dir_ / "missing.jsonl").string(), "build-A", error), FrameReplayer::OpenResult::Unreadable);
}

TEST_F(RecordedRun, ARunThatLeavesTheRecordingIsStoppedWhereItLeft) {
    FrameReplayer replayer;
    std::string error;
    ASSERT_EQ(replayer.Open(path_, "build-A", error), FrameReplayer::OpenResult::Ok);
    Clock clock;
    InputState input;
    float dt = 0.0f;
    ASSERT_TRUE(replayer.Next(clock, dt, input, error));
    Advance(clock, dt);
    // The recorded step count for the second frame no longer matches the clock, so Next must
    // refuse that frame rather than feed it to a run that has drifted.
    ++clock.step;  // the run took a step the recording did not
    EXPECT_FALSE(replayer.Next(clock, dt, input, error));
    EXPECT_NE(error.find("frame 2"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
