/*
 * Drives the sound-effect player and reads back the clip, volume and pitch that each play left in
 * audio.OneShots(). SetUp makes one clip per effect id and loads a scene whose SE component gets
 * the list, so the tests reach the player through Context().se. The later tests follow that
 * pointer as players and scenes go away.
 */
#include "game/media/se.hpp"

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "frontend_fixture.hpp"

namespace game {
namespace {

class SeTest : public testing::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // Clips are pushed in id order, so clips[id] belongs to effect id. The list must be full
        // before Load, whose scene builder hands it to the component.
        for (int id = 0; id < SE::SE_COUNT; ++id) {
            eng::audio::ClipData clip;
            clip.samples.assign(static_cast<size_t>(10 + id), 0);
            clips.push_back(audio.CreateClip(clip));
        }
        Load([this](eng::Scene& scene) { scene.CreateObject(SE::OBJECT_NAME).AddComponent<SE>().audioClips = clips; });
    }
    std::vector<eng::audio::ClipId> clips;
};

TEST_F(SeTest, ThePlayerIsTheContextsAndEffectsOverlap) {
    ASSERT_NE(Context().se, nullptr);
    EXPECT_EQ(Context().se, SE::FindIn(*engine->CurrentScene()));
    session.state.globals.seVolume = 0.5f;
    Context().se->PlaySE(SE::SE_WIN_HOLE);
    Context().se->PlaySE(SE::SE_WIN_HOLE);
    Context().se->PlaySE(SE::SE_SM_BALL);
    const auto& shots = audio.OneShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].clip, clips[SE::SE_WIN_HOLE]);
    EXPECT_EQ(shots[1].clip, clips[SE::SE_WIN_HOLE]);
    EXPECT_EQ(shots[2].clip, clips[SE::SE_SM_BALL]);
    for (const auto& shot : shots) {
        EXPECT_FLOAT_EQ(shot.volume, 0.5f);
        EXPECT_FLOAT_EQ(shot.pitch, 1.0f);
    }
}

TEST_F(SeTest, PitchedPlayKeepsTheVolumeTheLastNormalPlayLeft) {
    SE& se = *Context().se;
    EXPECT_FLOAT_EQ(se.SourceVolume(), 1.0f);  // a fresh voice
    // Expected volumes in order: 1.0 from the fresh voice, 0.25 set by the normal play, 0.25 again
    // although the global is now 0.75, then 0.75.
    se.PlaySE(SE::SE_JPC_PIRON, 1.5f);
    session.state.globals.seVolume = 0.25f;
    se.PlaySE(SE::SE_CHECKER);
    session.state.globals.seVolume = 0.75f;  // takes effect only with the next normal play
    se.PlaySE(SE::SE_JPC_PIRON, 0.5f);
    se.PlaySE(SE::SE_CHECKER);
    const auto& shots = audio.OneShots();
    ASSERT_EQ(shots.size(), 4u);
    const float volumes[] = {1.0f, 0.25f, 0.25f, 0.75f};
    const float pitches[] = {1.5f, 1.0f, 0.5f, 1.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(shots[i].volume, volumes[i]) << i;
        EXPECT_FLOAT_EQ(shots[i].pitch, pitches[i]) << i;
    }
}

TEST_F(SeTest, UnknownIdsAndMissingClipsAreSilent) {
    SE& se = *Context().se;
    se.PlaySE(-1);
    se.PlaySE(SE::SE_COUNT);
    // Ids 0 to 4 keep their clips, so the next call is for an id past the end of the list.
    se.audioClips.resize(5);
    se.PlaySE(SE::SE_SM_BALL);
    // Clip id 0 inside the list counts as no clip.
    se.audioClips[2] = 0;
    se.PlaySE(2);
    EXPECT_TRUE(audio.OneShots().empty());
}

TEST_F(SeTest, ThePlayerIsForgottenWithItsScene) {
    Register("Title", [](eng::Scene& scene) { scene.CreateObject("Logo"); });
    engine->LoadScene("Title");
    EXPECT_EQ(Context().se, nullptr);
}

TEST_F(SeTest, APlayerGivesUpOnlyItsOwnPlace) {
    eng::Scene& scene = *engine->CurrentScene();
    SE* first = Context().se;
    ASSERT_NE(first, nullptr);
    // A second player takes the place; the first one leaving does not empty it.
    eng::GameObject& other = scene.CreateObject("OtherSE");
    SE& second = other.AddComponent<SE>();
    EXPECT_EQ(Context().se, &second);
    // The step after Destroy lets the removal finish before the pointer is read.
    scene.Destroy(first->Object());
    RunSteps(1);
    EXPECT_EQ(Context().se, &second);
    scene.Destroy(other);
    RunSteps(1);
    EXPECT_EQ(Context().se, nullptr);
}

}  // namespace
}  // namespace game
