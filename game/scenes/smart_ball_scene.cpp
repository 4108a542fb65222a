/*
 * Turns a numbered table file into a playable scene. The table is loaded before anything is
 * prewarmed, because its pockets decide which pictures are needed. Sounds, the machine, the menu
 * and the save component follow in that order, and the settings can leave out the sounds, the
 * screen parts or the saving.
 */
#include "game/scenes/smart_ball_scene.hpp"

#include "engine/engine.hpp"
#include "engine/scene/scene.hpp"
#include "game/frontend/menu_desc.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/media/player_language.hpp"
#include "game/media/scene_audio.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/scene_prewarm.hpp"
#include "game/smartball/pocket_type.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/smartball/table_library.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save_data.hpp"

namespace game {

std::string SmartBallSceneName(int number) { return "SmartBall" + std::to_string(number); }

void BuildSmartBallScene(eng::Scene& scene, GameSession& session, int number, const SmartBallSceneSettings& settings) {
    InstallGameContext(scene, session);
    // A faulty table file throws here, before any asset is prewarmed or any part of the table is
    // built.
    const smartball::SmartBallTable table = smartball::LoadTable(number);

    scenes::ScenePrewarm what;
    for (int i = 0; i < assets::ImageCount(assets::ImageSet::Digit); ++i) what.images.push_back({assets::ImageSet::Digit, i});
    what.images.push_back(assets::Key(assets::TitleImage::CoinCounter));
    // A pocket whose kind has a partner queues both faces, so the second picture is also made up
    // front. A kind without a partner queues just its own, and a kind used by several pockets is
    // queued once for each of them.
    for (const smartball::TablePocket& p : table.pockets) {
        what.images.push_back({assets::ImageSet::PocketFace, static_cast<int>(p.kind)});
        if (const std::optional<POCKET_TYPE> other = PocketPartner(p.kind))
            what.images.push_back({assets::ImageSet::PocketFace, static_cast<int>(*other)});
    }
    what.sounds = settings.synthesizeSounds;
    // The music object starts the main track at once: made up front, not on the first frame.
    if (settings.synthesizeSounds) what.tracks = {assets::MusicTrack::Main};
    scenes::PrewarmSceneAssets(scene.GetEngine(), what);
    scenes::AddSoundObjects(scene, settings.synthesizeSounds);

    SmartBallSceneOptions options;
    options.withScreen = settings.withScreen;
    options.japanese = PlayerReadsJapanese(scene);
    machine::BuildMachine(scene, SmartBallTableDesc(table, options));
    // Over the launch control: a touch on the menu opens the menu, not the launcher.
    if (settings.withScreen) BuildSmartBallMenu(scene);
    // Marked as not the pusher game, the same setting the title gives its own save component.
    if (settings.withSave) scene.CreateObject("SaveData").AddComponent<SaveData>().isPusherGame = false;
}

}  // namespace game
