// The OpenAL device against OpenAL Soft's "null" output (ALSOFT_DRIVERS=null, set by CTest), which
// runs the whole library without a sound card; and the fallback when no device opens at all.
#include "engine/audio/openal/openal_audio.hpp"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/null_audio.hpp"

namespace {

using namespace eng::audio;

ClipData Tone(int samples) {
    ClipData c;
    c.samples.assign(static_cast<size_t>(samples), 1200);
    return c;
}

TEST(OpenAlAudio, LoopsAndOverlappingEffectsOnARealDevice) {
    std::string note;
    std::unique_ptr<AudioDevice> audio = CreateOpenAlAudioOrNull(&note);
    if (dynamic_cast<NullAudio*>(audio.get())) GTEST_SKIP() << note;
    ClipId music = audio->CreateClip(Tone(44100));
    ClipId clink = audio->CreateClip(Tone(2000));
    audio->PlayLoop(music, 0.5f);
    EXPECT_TRUE(audio->IsLoopPlaying(music));
    audio->PlayLoop(music, 0.8f);  // already playing: only the volume changes
    EXPECT_TRUE(audio->IsLoopPlaying(music));
    // Far more effects than voices: the oldest give way, nothing fails.
    for (int i = 0; i < 100; ++i) audio->PlayOneShot(clink, 0.5f, 0.5f + 0.01f * static_cast<float>(i));
    audio->PlayOneShot(ClipId(77), 1.0f, 1.0f);  // unknown: ignored
    audio->SetLoopVolume(music, 0.1f);
    audio->StopLoop(music);
    EXPECT_FALSE(audio->IsLoopPlaying(music));
    EXPECT_FALSE(audio->IsLoopPlaying(clink));
}

TEST(OpenAlAudio, FallsBackToSilenceWithoutADevice) {
    const char* previous = std::getenv("ALSOFT_DRIVERS");
    std::string saved = previous ? previous : "";
    ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    std::string note;
    std::unique_ptr<AudioDevice> audio = CreateOpenAlAudioOrNull(&note);
    if (previous) ::setenv("ALSOFT_DRIVERS", saved.c_str(), 1); else ::unsetenv("ALSOFT_DRIVERS");
    ASSERT_NE(dynamic_cast<NullAudio*>(audio.get()), nullptr) << note;
    EXPECT_NE(note.find("audio off"), std::string::npos);
    ClipId clip = audio->CreateClip(Tone(10));
    audio->PlayOneShot(clip, 1.0f, 1.0f);
    EXPECT_EQ(static_cast<NullAudio*>(audio.get())->OneShots().size(), 1u);
}

}  // namespace
