/*
 * Checks the silent audio device, which makes no sound but records what it was asked to play.
 * One-shots pile up in a list until cleared, while loops keep a playing state and a volume for
 * each clip. Clip ids come from `CreateClip`, and calls with unknown ids must leave no trace.
 */
#include "engine/audio/null_audio.hpp"

#include <gtest/gtest.h>

namespace {

using eng::audio::ClipData;
using eng::audio::ClipId;
using eng::audio::NullAudio;

class NullAudioTest : public ::testing::Test {
protected:
    // Must stay above the clips: members are initialised in order of declaration, and both clips
    // are created through this device.
    NullAudio audio;
    ClipId music = audio.CreateClip(ClipData{44100, std::vector<int16_t>(44100)});
    ClipId clink = audio.CreateClip(ClipData{22050, std::vector<int16_t>(300)});
};

TEST_F(NullAudioTest, OneShotsOverlapAndKeepTheirVolumeAndPitch) {
    audio.PlayOneShot(clink, 0.5f, 1.0f);
    audio.PlayOneShot(clink, 0.25f, 1.5f);
    audio.PlayOneShot(music, 1.0f, 0.8f);
    ASSERT_EQ(audio.OneShots().size(), 3u);
    EXPECT_EQ(audio.OneShots()[1].clip, clink);
    EXPECT_FLOAT_EQ(audio.OneShots()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(audio.OneShots()[1].pitch, 1.5f);
    // Length is counted in samples, not in bytes or seconds.
    EXPECT_EQ(audio.ClipLength(clink), 300u);
    audio.ClearOneShots();
    EXPECT_TRUE(audio.OneShots().empty());
}

TEST_F(NullAudioTest, LoopsPlayStopAndKeepTheirVolume) {
    EXPECT_FALSE(audio.IsLoopPlaying(music));
    audio.PlayLoop(music, 0.7f);
    EXPECT_TRUE(audio.IsLoopPlaying(music));
    audio.SetLoopVolume(music, 0.2f);
    EXPECT_FLOAT_EQ(audio.LoopVolume(music), 0.2f);
    audio.PlayLoop(clink, 1.0f);
    EXPECT_EQ(audio.PlayingLoops(), (std::vector<ClipId>{music, clink}));
    audio.StopLoop(music);
    EXPECT_FALSE(audio.IsLoopPlaying(music));
    EXPECT_FLOAT_EQ(audio.LoopVolume(music), 0.2f);  // a fade can still read where it stopped
    EXPECT_EQ(audio.PlayingLoops(), (std::vector<ClipId>{clink}));
}

TEST_F(NullAudioTest, UnknownClipsAreIgnoredLikeTheRealDevice) {
    for (ClipId bad : {ClipId(0), ClipId(99)}) {
        audio.PlayOneShot(bad, 1.0f, 1.0f);
        audio.PlayLoop(bad, 1.0f);
        audio.SetLoopVolume(bad, 0.5f);
        // Setting a volume or stopping must not bring an entry for the unknown id into being, so
        // the queries below still report nothing.
        audio.StopLoop(bad);
        EXPECT_FALSE(audio.IsLoopPlaying(bad));
        EXPECT_EQ(audio.ClipLength(bad), 0u);
    }
    EXPECT_TRUE(audio.OneShots().empty());
    EXPECT_TRUE(audio.PlayingLoops().empty());
}

}  // namespace
