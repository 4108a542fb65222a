// What scenes share in the devices, and what the pusher scene makes up front, later or never.
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/audio/null_audio.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/assets/scene_art.hpp"
#include "game/media/bgm.hpp"
#include "game/media/music_player.hpp"
#include "game/media/scene_audio.hpp"
#include "game/media/scene_context.hpp"
#include "game/pusher/table_fixture.hpp"
#include "game/scenes/scene_prewarm.hpp"
#include "game/state/game_context.hpp"
#include "support/test_dir.hpp"

namespace game::testing {
namespace {

using assets::ImageKey;
using assets::ImageSet;

// An engine on the given devices, its data in `folder`.
std::unique_ptr<eng::Engine> MakeEngine(eng::render::Renderer* renderer, eng::audio::AudioDevice* audio,
                                        eng::DeviceServices* device, GameSession& session) {
    // The engine gets the devices as raw pointers, and a null renderer or audio device is allowed:
    // the tests below pass both. Nothing is loaded here, so a caller can add scenes of its own
    // before LoadScene.
    eng::EngineConfig config;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    config.renderer = renderer;
    config.audio = audio;
    config.device = device;
    auto engine = std::make_unique<eng::Engine>(std::move(config));
    RegisterScenes(*engine, session);
    return engine;
}

// Each test starts on a fresh data folder, so a picture or track counted as stored was stored by
// that test and not left by an earlier one.
class SceneAssetsTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, so the engines and catalogues local to it are already
    // destroyed when their folder goes.
    void TearDown() override { std::filesystem::remove_all(folder); }
    GameSession session;  // outlives the engines the tests make
    std::filesystem::path folder = ::test::FreshTestDir("scene_assets");
    // Built from `folder`, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    eng::HeadlessDevice device{"en", folder.string()};
};

// If ids were remembered by device address, the second engine would be handed the first one's ids
// and make nothing on its own devices. The counts would then stay at 0 in the second round.
TEST_F(SceneAssetsTest, ANewEngineMakesItsOwnIdsEvenOnDevicesAtAReusedAddress) {
    // The same storage for both generations of devices, so the second sits where the first did.
    std::optional<eng::render::NullRenderer> renderer;
    std::optional<eng::audio::NullAudio> audio;
    auto makeAll = [&](eng::Engine& engine) {
        scenes::SharedImage(engine, ImageKey{ImageSet::Digit, 3});
        scenes::SharedImage(engine, ImageKey{ImageSet::Digit, 3});  // shared, not made twice
        scenes::SharedMesh(engine, "cube", [] { return eng::render::mesh::Box(eng::vec3(1.0f)); });
        engine.RegisterScene("Sounds", [this](eng::Scene& scene) {
            InstallGameContext(scene, session);
            scenes::AddSoundObjects(scene);
        });
        engine.LoadScene("Sounds");
    };
    for (int generation = 0; generation < 2; ++generation) {
        SCOPED_TRACE(generation);
        // emplace destroys the object of the previous round and builds the new one in the same
        // storage, with fresh counts.
        renderer.emplace();
        audio.emplace();
        auto engine = MakeEngine(&*renderer, &*audio, &device, session);
        makeAll(*engine);
        EXPECT_EQ(renderer->TextureCount(), 1);
        EXPECT_EQ(renderer->MeshCount(), 1);
        EXPECT_EQ(audio->ClipCount(), assets::kSoundEffectCount);  // music waits for its first play
        // A third request for the same digit, made after the counts are checked. Its id is 1 in
        // both rounds, as each new renderer starts numbering again.
        const eng::Sprite digit = scenes::SharedImage(*engine, ImageKey{ImageSet::Digit, 3});
        EXPECT_EQ(digit.texture, 1u);
        EXPECT_EQ(digit.pixelWidth, assets::SizeOf(ImageKey{ImageSet::Digit, 3}).width);
        // The engine holds pointers to the devices, so it has to go before the next round's
        // emplace destroys them.
        engine.reset();
    }
}

TEST_F(SceneAssetsTest, WithoutDevicesSpritesKeepTheirSizesAndNothingIsMade) {
    // With no renderer an id of 0 stands for "no texture" or "no mesh", while the sprite still
    // carries its size, so layout can be worked out. The request must not paint the picture
    // either, which the IsCached check confirms.
    auto engine = MakeEngine(nullptr, nullptr, &device, session);
    const eng::Sprite title = scenes::SharedImage(*engine, ImageKey{ImageSet::JackpotTitle, 1});
    EXPECT_EQ(title.texture, 0u);
    EXPECT_EQ(title.pixelWidth, 1024);
    EXPECT_FLOAT_EQ(title.size.y, 3.84f);
    EXPECT_EQ(scenes::SharedMesh(*engine, "cube", [] { return eng::render::mesh::Box(eng::vec3(1.0f)); }), 0u);
    EXPECT_EQ(engine->Textures().Size(), 0u);
    EXPECT_FALSE(scenes::ImageCatalogFor(*engine).IsCached(ImageKey{ImageSet::JackpotTitle, 1}));
}

TEST_F(SceneAssetsTest, PusherSceneLeavesBannersAndMusicForTheirFirstUseAndKeepsThemOnDisk) {
    eng::render::NullRenderer renderer;
    eng::audio::NullAudio audio;
    auto engine = MakeEngine(&renderer, &audio, &device, session);
    engine->LoadScene(MAIN_GAME_SCENE);
    engine->Frame(static_cast<float>(eng::Clock::kStepD));
    assets::ImageCatalog& images = scenes::ImageCatalogFor(*engine);
    for (int id = 0; id < assets::ImageCount(ImageSet::InfoMessage); ++id)
        EXPECT_FALSE(images.IsCached(ImageKey{ImageSet::InfoMessage, id})) << id;
    // The main track plays from the first frame; no other is made.
    EXPECT_EQ(audio.ClipCount(), assets::kSoundEffectCount + 1);
    EXPECT_EQ(audio.PlayingLoops().size(), 1u);
    // The jackpot panel may be called at any moment: its pictures are ready.
    Jackpot* jackpot = engine->CurrentScene()->Find("JackpotPanel")->GetComponent<Jackpot>();
    EXPECT_NE(jackpot->jackpotSprite[0].texture, 0u);
    EXPECT_NE(jackpot->jackpotSprite[1].texture, 0u);

    // Counted just before the message is posted, so the difference further down is due to the
    // banner alone.
    const int texturesBefore = renderer.TextureCount();
    session.state.info.Post(18);
    // Stops as soon as the queue drains, with 40 frames as the limit. The assertion after it tells
    // a drained queue from a limit that ran out.
    for (int i = 0; i < 40 && !session.state.info.queue.empty(); ++i) engine->Frame(static_cast<float>(eng::Clock::kStepD));
    ASSERT_TRUE(session.state.info.queue.empty());
    EXPECT_TRUE(images.IsCached(ImageKey{ImageSet::InfoMessage, 18}));
    EXPECT_EQ(renderer.TextureCount(), texturesBefore + 1);
    eng::GameObject* banner = engine->CurrentScene()->Find("InfoSprite");
    EXPECT_NE(banner->GetComponent<eng::ui::UiImage>()->texture, 0u);

    engine->CurrentScene()->Services().Get<GameContext>().music.PlayBGM(BGM::BGM_JP);
    EXPECT_EQ(audio.ClipCount(), assets::kSoundEffectCount + 2);

    // What was made is in the data folder for the next start.
    const std::filesystem::path cache = folder / "asset-cache";
    // The existence check comes first because the directory iterator throws on a missing path; a
    // missing folder counts as 0. Subfolders are walked but not counted.
    auto entries = [](const std::filesystem::path& kind) {
        int n = 0;
        if (std::filesystem::exists(kind))
            for (const auto& e : std::filesystem::recursive_directory_iterator(kind)) n += e.is_regular_file() ? 1 : 0;
        return n;
    };
    // The main track from the first frame and the one just asked for.
    EXPECT_EQ(entries(cache / "music"), 2);
    // Keeps the next check from passing emptily, as 0 files would equal 0 painted pictures.
    EXPECT_GT(images.PaintedCount(), 1);
    EXPECT_EQ(entries(cache / "images"), images.PaintedCount());
}

// The cache is only a cache: entries that are not files at all neither stop nor stall the
// start-up's threads; they are made afresh and stored over, one log line each.
TEST_F(SceneAssetsTest, EntriesThatAreNotFilesAreMadeAfreshAtStartUp) {
    {
        // Fills the cache with real entries. The catalogues are gone at the end of the block, so
        // the engine below starts from the disk alone.
        assets::ImageCatalog images(folder.string());
        images.Get(ImageKey{ImageSet::Digit, 3});
        images.Get(ImageKey{ImageSet::Digit, 4});
        assets::SoundCatalog sounds(folder.string());
        sounds.Music(assets::MusicTrack::Main);
    }
    // Searches the whole cache by file name, so the test need not know the subfolders. An entry
    // that is absent gives an empty path.
    auto entry = [this](const std::string& file) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder / "asset-cache"))
            if (e.path().filename() == file) return e.path();
        return std::filesystem::path();
    };
    const std::vector<std::string> spoiled = {"digit_03.png", "digit_04.png", "bgm_main.clip"};
    for (const std::string& file : spoiled) ASSERT_FALSE(entry(file).empty()) << file;
    // The path is kept before the removal, since a removed entry can no longer be found by name.
    const std::filesystem::path folderEntry = entry("digit_03.png");
    std::filesystem::remove(folderEntry);
    std::filesystem::create_directory(folderEntry);
    for (const char* file : {"digit_04.png", "bgm_main.clip"}) {
        const std::filesystem::path path = entry(file);
        std::filesystem::remove(path);
        // Opening a pipe to read normally blocks until someone opens it to write, so a loader that
        // simply opened this entry would hang.
        ASSERT_EQ(0, mkfifo(path.c_str(), 0644));
    }
    // The search above needs the names to stay findable: the folder and the pipes keep them.
    std::vector<std::string> logged;
    // Start-up works on several threads and any of them may log, so the sink takes this lock
    // before it appends.
    std::mutex loggedLock;
    eng::log::Sink previous = eng::log::SetSink([&](const std::string& line) {
        std::lock_guard<std::mutex> hold(loggedLock);
        logged.push_back(line);
    });

    eng::render::NullRenderer renderer;
    eng::audio::NullAudio audio;
    auto engine = MakeEngine(&renderer, &audio, &device, session);
    engine->LoadScene(MAIN_GAME_SCENE);
    engine->Frame(static_cast<float>(eng::Clock::kStepD));
    // The sink refers to locals of this test, so it is put back before they go, and before
    // `logged` is read without the lock.
    eng::log::SetSink(std::move(previous));

    EXPECT_EQ(audio.PlayingLoops().size(), 1u) << "the main track plays";
    for (const std::string& file : spoiled) {
        // False for a folder, a pipe and an empty path alike, so it passes only if a real file has
        // replaced the spoiled entry.
        EXPECT_TRUE(std::filesystem::is_regular_file(entry(file))) << file << " is stored afresh";
        int lines = 0;
        for (const std::string& line : logged) lines += line.find(file) != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << file;
    }
}

TEST_F(SceneAssetsTest, WhatThePusherSceneLeavesIsMadeInTheBackgroundOnceItRuns) {
    eng::render::NullRenderer renderer;
    eng::audio::NullAudio audio;
    auto engine = MakeEngine(&renderer, &audio, &device, session);
    engine->LoadScene(MAIN_GAME_SCENE);
    auto* warm = engine->CurrentScene()->Find("AssetWarmUp")->GetComponent<scenes::BackgroundWarmUp>();
    ASSERT_NE(warm, nullptr);
    // The cast drops any fraction, so 2 is added: a delay of 2.5 steps becomes 2, then 4 frames,
    // enough to pass it.
    const int steps = static_cast<int>(warm->delaySeconds / eng::Clock::kStepD) + 2;
    for (int i = 0; i < steps; ++i) engine->Frame(static_cast<float>(eng::Clock::kStepD));
    // Holds only while the pictures are still being painted, so few frames are run beyond the
    // delay.
    EXPECT_TRUE(scenes::WarmingImages(*engine));
    // No frame runs during this wait: the jobs advance on their own threads.
    while (scenes::WarmingImages(*engine) || scenes::WarmingTracks(*engine))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    assets::ImageCatalog& images = scenes::ImageCatalogFor(*engine);
    for (int id = 0; id < assets::ImageCount(ImageSet::InfoMessage); ++id)
        EXPECT_TRUE(images.IsCached(ImageKey{ImageSet::InfoMessage, id})) << id;
    scenes::SoundCatalogFor(*engine);
    int tracks = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder / "asset-cache" / "music"))
        tracks += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(tracks, assets::kMusicTrackCount);
    // Made, not yet handed to the devices: that waits for first use, as before.
    EXPECT_EQ(audio.ClipCount(), assets::kSoundEffectCount + 1);
}

TEST_F(SceneAssetsTest, AFirstUseDuringTheWarmUpStopsItAndMakesWhatItNeeds) {
    eng::render::NullRenderer renderer;
    // No audio device is given, as this test is about pictures only.
    auto engine = MakeEngine(&renderer, nullptr, &device, session);
    std::vector<ImageKey> banners;
    for (int id = 0; id < assets::ImageCount(ImageSet::InfoMessage); ++id) banners.push_back({ImageSet::InfoMessage, id});
    ASSERT_TRUE(scenes::WarmImagesInBackground(*engine, banners));
    EXPECT_FALSE(scenes::WarmImagesInBackground(*engine, banners));  // one job at a time
    // The last banner in the list is asked for while the job has most of its work ahead.
    const eng::Sprite last = scenes::SharedImage(*engine, banners.back());
    EXPECT_FALSE(scenes::WarmingImages(*engine));
    EXPECT_NE(last.texture, 0u);
    // The job stopped after the picture in hand; the rest are made on first use as usual.
    assets::ImageCatalog& images = scenes::ImageCatalogFor(*engine);
    // Had the job run to its end, this would equal the number of banners.
    EXPECT_LT(images.PaintedCount(), static_cast<int>(banners.size()));
    // Index 20 needs at least 21 info messages.
    EXPECT_NE(scenes::SharedImage(*engine, banners[20]).texture, 0u);
}

}  // namespace
}  // namespace game::testing
