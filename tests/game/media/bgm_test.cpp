/*
 * Plays music through the session's player on a headless engine and judges it by two traces: the
 * track id kept in the session and the loop calls logged by the recording audio device. Loading a
 * scene and running one step lets its music object start a track; later requests go through
 * Music(). The log also holds the calls made while loading, so a test clears it before the calls
 * it wants to judge. The lazy variant hands the music object a callback in place of ready tracks
 * and records which ids it is asked for.
 */
#include "game/media/bgm.hpp"
#include "game/media/music_player.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "frontend_fixture.hpp"

namespace game {
namespace {

using Call = testing::RecordingAudio::LoopCall;

class BgmTest : public testing::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // One clip per id, pushed in id order, so tracks[id] is the clip a test expects for that
        // id. The lengths differ (100 samples for id 0, 101 for id 1), so no two clips hold the
        // same data.
        for (int id = 0; id < BGM::BGM_COUNT; ++id) {
            eng::audio::ClipData clip;
            clip.samples.assign(static_cast<size_t>(100 + id), 0);
            tracks.push_back(audio.CreateClip(clip));
        }
    }

    // A scene with a music object and a bare object to host fades.
    void LoadMusicScene(const std::string& name = "MainGame") {
        Load([this](eng::Scene& scene) {
            scene.CreateObject("BGM").AddComponent<BGM>().tracks = tracks;
            scene.CreateObject("Host");
        }, name);
        // The first track is chosen in this step, so the volume and slot mode a test wants for it
        // must be in the session's globals before the scene is loaded.
        RunSteps(1);  // Start
    }
    // Adds the component on first use and returns the same one afterwards. It sits apart from the
    // BGM object so that a test can destroy a fade's host while the music object stays. The scene
    // must have a "Host" object, since the result of Find is dereferenced unchecked.
    eng::Component& Host() {
        auto& host = *engine->CurrentScene()->Find("Host");
        if (host.Components().empty()) host.AddComponent<HostComponent>();
        return *host.Components().front();
    }
    std::vector<eng::audio::ClipId> Playing() const { return audio.PlayingLoops(); }

    struct HostComponent : eng::ComponentOf<HostComponent> {};
    std::vector<eng::audio::ClipId> tracks;
};

TEST_F(BgmTest, SceneStartPlaysTheMainTrackAtTheMusicVolume) {
    session.state.globals.bgmVolume = 0.6f;
    LoadMusicScene();
    EXPECT_EQ(session.state.music.nowPlayBGMID, BGM::BGM_MAIN);
    EXPECT_EQ(Playing(), std::vector<eng::audio::ClipId>{tracks[0]});
    EXPECT_FLOAT_EQ(audio.LoopVolume(tracks[0]), 0.6f);
}

TEST_F(BgmTest, MainTrackTurnsIntoLoyalModeMusicOnlyDuringTheSpecialMode) {
    LoadMusicScene();
    struct Case { int32_t slotMode; int32_t request; int32_t expected; };
    const Case cases[] = {
        {Globals::SLOT_MODE_SPECIAL, BGM::BGM_MAIN, BGM::BGM_LOYALMODE},
        {Globals::SLOT_MODE_SPECIAL, BGM::BGM_BINGO_LOTTERY, BGM::BGM_BINGO_LOTTERY},
        {Globals::SLOT_MODE_SPECIAL, BGM::BGM_JP, BGM::BGM_JP},
        {Globals::SLOT_MODE_FEVER, BGM::BGM_MAIN, BGM::BGM_MAIN},
        {Globals::SLOT_MODE_NORMAL, BGM::BGM_MAIN, BGM::BGM_MAIN},
        {Globals::SLOT_MODE_NORMAL, BGM::BGM_SJP, BGM::BGM_SJP},
    };
    // The cases share one scene, so each starts with the previous case's track sounding. Comparing
    // Playing() with a one-element list therefore also proves that the old track was stopped. The
    // session must hold the id actually played: a main request in the special mode leaves
    // BGM_LOYALMODE there.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot mode " << c.slotMode << ", request " << c.request);
        session.state.globals.setSlotMode(c.slotMode);
        Music().PlayBGM(c.request);
        EXPECT_EQ(session.state.music.nowPlayBGMID, c.expected);
        EXPECT_EQ(Playing(), std::vector<eng::audio::ClipId>{tracks[static_cast<size_t>(c.expected)]});
    }
}

TEST_F(BgmTest, SwitchingStopsTheOldTrackAndStartsTheNewOneFromTheTop) {
    LoadMusicScene();
    session.state.globals.bgmVolume = 0.4f;
    audio.calls.clear();
    Music().PlayBGM(BGM::BGM_BJPC);
    Music().PlayBGM(BGM::BGM_BJPC);  // the same track again: a restart
    const eng::audio::ClipId main = tracks[0], bjpc = tracks[4];
    // Each start is preceded by a stop of its own voice, so a sounding loop begins again.
    ASSERT_GE(audio.calls.size(), 4u);
    EXPECT_EQ(audio.calls.front().kind, Call::Stop);
    EXPECT_EQ(audio.calls.front().clip, main);
    int plays = 0;
    // Looks at the call just before each Play, which has to be a Stop of the same clip. The ASSERT
    // on i comes first because i - 1 would wrap around at index 0.
    for (size_t i = 0; i < audio.calls.size(); ++i) {
        const Call& call = audio.calls[i];
        if (call.kind != Call::Play) continue;
        ++plays;
        EXPECT_EQ(call.clip, bjpc);
        EXPECT_FLOAT_EQ(call.volume, 0.4f);
        ASSERT_GT(i, 0u);
        EXPECT_EQ(audio.calls[i - 1].kind, Call::Stop);
        EXPECT_EQ(audio.calls[i - 1].clip, bjpc);
    }
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(Playing(), std::vector<eng::audio::ClipId>{bjpc});
}

TEST_F(BgmTest, StopAndVolumeChanges) {
    LoadMusicScene();
    session.state.globals.bgmVolume = 0.3f;
    Music().ChangeVolume();
    EXPECT_FLOAT_EQ(audio.LoopVolume(tracks[0]), 0.3f);

    Music().StopBGM();
    // An id of -1 means that no track is current, which is what makes the later calls do nothing.
    EXPECT_EQ(session.state.music.nowPlayBGMID, -1);
    EXPECT_TRUE(Playing().empty());

    // With no current track a volume change touches nothing.
    audio.calls.clear();
    session.state.globals.bgmVolume = 0.9f;
    Music().ChangeVolume();
    Music().StopBGM();
    EXPECT_TRUE(audio.calls.empty());
    // The device still reports the last volume written to the stopped loop, so 0.3 instead of 0.9
    // confirms that no write took place.
    EXPECT_FLOAT_EQ(audio.LoopVolume(tracks[0]), 0.3f);
}

TEST_F(BgmTest, FadeOutRampsOverFiftyOneStepsAndLeavesTheTrackPlaying) {
    session.state.globals.bgmVolume = 0.8f;
    LoadMusicScene();
    audio.calls.clear();
    eng::SequenceHandle fade = Music().FadeOut(Host());
    RunSteps(60);
    EXPECT_TRUE(fade.IsDone());

    std::vector<float> volumes;
    for (const Call& call : audio.calls) {
        ASSERT_EQ(call.kind, Call::Volume);
        EXPECT_EQ(call.clip, tracks[0]);
        volumes.push_back(call.volume);
    }
    ASSERT_EQ(volumes.size(), 51u);
    // The time is summed in single precision, not computed as i * 0.02f, so that rounding builds
    // up. Fifty additions end just short of 1, which leaves room for a fifty-first write with a
    // tiny volume above zero. Halfway, at i = 25, the volume is about 0.5 * 0.8 = 0.4.
    float t = 0.0f;
    for (size_t i = 0; i < volumes.size(); ++i, t += 0.02f) EXPECT_FLOAT_EQ(volumes[i], (1.0f - t) * 0.8f) << i;
    EXPECT_FLOAT_EQ(volumes.front(), 0.8f);
    EXPECT_GT(volumes.back(), 0.0f);
    EXPECT_LT(volumes.back(), 1e-5f);
    EXPECT_EQ(Playing(), std::vector<eng::audio::ClipId>{tracks[0]});

    // The next start brings the full volume back.
    Music().PlayBGM(BGM::BGM_MAIN);
    EXPECT_FLOAT_EQ(audio.LoopVolume(tracks[0]), 0.8f);
}

TEST_F(BgmTest, FadeFollowsATrackStartedDuringItAndSurvivesAStop) {
    LoadMusicScene();
    // The fade looks up the current track at each step instead of holding on to the one it began
    // with. Its ramp also keeps running while nothing plays, so the last track is turned down one
    // step after it starts. By then about 17 of the 51 steps have passed, hence a volume still
    // above zero.
    Music().FadeOut(Host());
    RunSteps(10);
    Music().PlayBGM(BGM::BGM_JP);
    RunSteps(1);
    EXPECT_LT(audio.LoopVolume(tracks[5]), 1.0f);
    Music().StopBGM();
    audio.calls.clear();
    RunSteps(5);  // nothing to fade: the steps pass without touching a voice
    EXPECT_TRUE(audio.calls.empty());
    Music().PlayBGM(BGM::BGM_SJP);
    RunSteps(1);
    EXPECT_LT(audio.LoopVolume(tracks[3]), 1.0f);
    EXPECT_GT(audio.LoopVolume(tracks[3]), 0.0f);
}

TEST_F(BgmTest, FadeEndsWithItsHost) {
    LoadMusicScene();
    eng::Component& host = Host();
    eng::SequenceHandle fade = Music().FadeOut(host);
    RunSteps(5);
    // The fade's sequence lives on the host, so it ends with it. The empty log afterwards shows
    // that nobody sets the volume back either. The host reference is dead after the next step.
    engine->CurrentScene()->Destroy(host.Object());
    RunSteps(1);
    EXPECT_TRUE(fade.IsDone());
    audio.calls.clear();
    RunSteps(5);
    EXPECT_TRUE(audio.calls.empty());
}

TEST_F(BgmTest, LeavingTheSceneSilencesItsMusicAndTheNextMusicObjectTakesOver) {
    LoadMusicScene();
    Music().PlayBGM(BGM::BGM_SJPC);
    Register("Title", [](eng::Scene& scene) { scene.CreateObject("Logo"); });
    engine->LoadScene("Title");
    RunSteps(1);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(session.state.music.nowPlayBGMID, BGM::BGM_SJPC);  // the id outlives the scene
    EXPECT_TRUE(Music().Sources().empty());
    Music().PlayBGM(BGM::BGM_JP);  // no music object here: nothing sounds, nothing breaks
    EXPECT_TRUE(Playing().empty());

    // The mode is set before loading, so the new music object picks its track from it and does not
    // resume the id left over from the previous scene.
    session.state.globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
    LoadMusicScene("MainGame");
    EXPECT_EQ(session.state.music.nowPlayBGMID, BGM::BGM_LOYALMODE);
    EXPECT_EQ(Playing(), std::vector<eng::audio::ClipId>{tracks[6]});
}

// A music object that makes its tracks on first play, recording which ids it was asked for.
class LazyBgmTest : public BgmTest {
protected:
    void LoadLazyScene(std::vector<eng::audio::ClipId> given = {}) {
        Load([this, given](eng::Scene& scene) {
            auto& bgm = scene.CreateObject("BGM").AddComponent<BGM>();
            bgm.tracks = given;
            // Records the id before answering, so failed requests count too. Handing out the
            // fixture's own clips lets a made track be compared with tracks[id]; clip 0 stands for
            // failure.
            bgm.loadTrack = [this](int32_t id) {
                asked.push_back(id);
                return failing ? eng::audio::ClipId{0} : tracks[static_cast<size_t>(id)];
            };
            scene.CreateObject("Host");
        }, "MainGame");
        RunSteps(1);  // Start
    }
    std::vector<int32_t> asked;
    bool failing = false;
};

TEST_F(LazyBgmTest, ATrackIsMadeOnItsFirstPlayOnlyAndThenBehavesAsAGivenOne) {
    session.state.globals.bgmVolume = 0.5f;
    LoadLazyScene();
    EXPECT_EQ(asked, std::vector<int32_t>{BGM::BGM_MAIN});
    EXPECT_EQ(Playing(), std::vector<eng::audio::ClipId>{tracks[0]});
    EXPECT_FLOAT_EQ(audio.LoopVolume(tracks[0]), 0.5f);

    Music().PlayBGM(BGM::BGM_JP);
    Music().PlayBGM(BGM::BGM_MAIN);
    Music().PlayBGM(BGM::BGM_JP);
    // Main was asked for at the start and BGM_JP on its first request. The two replays add
    // nothing, because the made clips are kept.
    EXPECT_EQ(asked, (std::vector<int32_t>{BGM::BGM_MAIN, BGM::BGM_JP}));
    EXPECT_EQ(Playing(), std::vector<eng::audio::ClipId>{tracks[5]});
    // Volume and stop reach a made track like any other.
    session.state.globals.bgmVolume = 0.2f;
    Music().ChangeVolume();
    EXPECT_FLOAT_EQ(audio.LoopVolume(tracks[5]), 0.2f);
    Music().StopBGM();
    EXPECT_TRUE(Playing().empty());
}

TEST_F(LazyBgmTest, TheSpecialModeAsksForItsOwnTrackAndGivenTracksAreNotAskedFor) {
    session.state.globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
    // The given list ends at id 1, so the loyal mode track at index 6 has to be asked for, while
    // BGM_BINGO_LOTTERY at index 1 is already there.
    LoadLazyScene({tracks[0], tracks[1]});
    EXPECT_EQ(asked, std::vector<int32_t>{BGM::BGM_LOYALMODE});  // not the main track it stands for
    Music().PlayBGM(BGM::BGM_BINGO_LOTTERY);
    EXPECT_EQ(asked, std::vector<int32_t>{BGM::BGM_LOYALMODE});
    EXPECT_EQ(Playing(), std::vector<eng::audio::ClipId>{tracks[1]});
}

TEST_F(LazyBgmTest, ATrackThatCannotBeMadeOnlyBecomesTheCurrentIdAndIsNotAskedForAgain) {
    failing = true;
    LoadLazyScene();
    // The first attempt already failed at the start, so this is the second request for the same
    // id. A single entry in asked shows that the failure is remembered.
    Music().PlayBGM(BGM::BGM_MAIN);
    EXPECT_EQ(asked, std::vector<int32_t>{BGM::BGM_MAIN});
    EXPECT_EQ(session.state.music.nowPlayBGMID, BGM::BGM_MAIN);
    audio.calls.clear();
    Music().ChangeVolume();
    Music().FadeOut(Host());
    RunSteps(3);
    Music().StopBGM();
    EXPECT_TRUE(audio.calls.empty());  // no voice of clip 0 is ever touched
    EXPECT_EQ(session.state.music.nowPlayBGMID, -1);
}

TEST_F(LazyBgmTest, ANewMusicObjectAsksAgain) {
    LoadLazyScene();
    LoadLazyScene();
    // Made tracks belong to the music object, not to the session, so the second scene's object has
    // to ask for main again.
    EXPECT_EQ(asked, (std::vector<int32_t>{BGM::BGM_MAIN, BGM::BGM_MAIN}));
}

}  // namespace
}  // namespace game
