#include "game/scenes/main_game_scene.hpp"

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/bingo_saved_card.hpp"
#include "game/frontend/guide_desc.hpp"
#include "game/frontend/menu_desc.hpp"
#include "game/lottery/big_reel_lottery.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/media/player_language.hpp"
#include "game/media/scene_audio.hpp"
#include "game/media/scene_context.hpp"
#include "game/pusher/pusher_table_desc.hpp"
#include "game/scenes/bingo_objects.hpp"
#include "game/scenes/hud_captions.hpp"
#include "game/scenes/jpc_objects.hpp"
#include "game/scenes/lottery_stage.hpp"
#include "game/scenes/scene_prewarm.hpp"
#include "game/scenes/slot_machine_objects.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save_data.hpp"

namespace game {

namespace {

using eng::Scene;

// What the scene cannot do without from its first frame (or at a moment's notice, like the
// jackpot panel and the slot's faces), made side by side on worker threads before it is built.
// Rare pictures (the ticker's banners) and the other music tracks are made when first needed.
scenes::ScenePrewarm MadeUpFront(bool sounds) {
    scenes::ScenePrewarm what;
    auto all = [&what](assets::ImageSet set) {
        for (int i = 0; i < assets::ImageCount(set); ++i) what.images.push_back({set, i});
    };
    all(assets::ImageSet::Digit);
    all(assets::ImageSet::JackpotTitle);
    all(assets::ImageSet::JackpotFlare);
    // The slot machine's.
    all(assets::ImageSet::CardFace);
    all(assets::ImageSet::StockLamp);
    all(assets::ImageSet::GoalLamp);
    all(assets::ImageSet::GoalLampHolder);
    all(assets::ImageSet::GoalFlash);
    all(assets::ImageSet::GoalPanel);
    // The main lottery's queue column and the bingo chance machine's pocket faces.
    all(assets::ImageSet::QueueIcon);
    all(assets::ImageSet::LotteryPocketFace);
    // The menu's: its pictures in both languages (it switches them itself), its button and panel.
    for (int i = 0; i < static_cast<int>(assets::MenuImage::Count); ++i)
        for (bool japanese : {true, false}) what.images.push_back(assets::Key(static_cast<assets::MenuImage>(i), japanese));
    for (auto button : {assets::ButtonImage::Menu, assets::ButtonImage::MenuPanel, assets::ButtonImage::SliderTrack,
                        assets::ButtonImage::SliderKnob})
        what.images.push_back(assets::Key(button));
    what.sounds = sounds;
    // BGM's Start plays the main track (or its special-mode stand-in, made then if needed).
    what.tracks = {assets::MusicTrack::Main};
    return what;
}

// The rest, a little later on background threads: the banners and the other tracks.
void BuildBackgroundWarmUp(Scene& scene, bool sounds) {
    auto& warm = scene.CreateObject("AssetWarmUp").AddComponent<scenes::BackgroundWarmUp>();
    for (int i = 0; i < assets::ImageCount(assets::ImageSet::InfoMessage); ++i)
        warm.images.push_back({assets::ImageSet::InfoMessage, i});
    if (!sounds) return;
    for (int i = 0; i < assets::kMusicTrackCount; ++i)
        if (static_cast<assets::MusicTrack>(i) != assets::MusicTrack::Main) warm.tracks.push_back(static_cast<assets::MusicTrack>(i));
}

}  // namespace

void BuildMainGameScene(Scene& scene, GameSession& session, const MainGameOptions& options) {
    InstallGameContext(scene, session);
    // Nothing of this scene runs yet: a draw, lottery or jackpot effect cut short when the player
    // last left it must not hold the new one back. A jackpot still owed is presented again.
    GameState& state = session.state;
    state.slot.isSlot = false;
    state.jackpot.isJackpot = false;
    state.globals.canWinCoin = true;
    state.pusher.canPusher = true;
    state.lottery.onStage = LotteryKind::NONE;
    scenes::PrewarmSceneAssets(scene.GetEngine(), MadeUpFront(options.synthesizeSounds));
    // The ledger first: it must hear about every coin, and stop listening first at teardown.
    scene.CreateObject(CoinLedger::OBJECT_NAME).AddComponent<CoinLedger>();
    scenes::AddSoundObjects(scene, options.synthesizeSounds);

    const machine::BuiltMachine table = machine::BuildMachine(scene, PusherTableDesc(options));

    SlotMachineOptions slot;
    slot.autoplay = options.autoplay;
    const SlotMachineObjects slotParts = AddSlotMachineObjects(scene, slot);

    // The three lottery machines behind and beside the table, and the main lottery that stages them.
    const BingoMachineObjects bingo = AddBingoMachine(scene);
    const JpcMachines jpc = AddJpcMachines(scene);
    LotteryStageCast cast;
    cast.bingo = bingo.Lottery();
    cast.square = jpc.square;
    cast.big = jpc.big;
    cast.camera = &table.Object("Main Camera");
    cast.goal = slotParts.goalLamps;
    AddLotteryStage(scene, cast);
    if (options.grantStarterPayout) {
        // The game's table saves the card with the rest.
        auto& savedCard = bingo.card->Object().AddComponent<BingoSavedCard>();
        savedCard.card = bingo.card;
        table.Get<SaveData>("SaveData").bingo = &savedCard;
    }
    // What the slot's lamps and numbers are, and the "+N" of every credit and win.
    machine::BuildMachine(scene, PusherHudDesc(PlayerReadsJapanese(scene)));
    // Over the table's screen parts, so its button and panel take their touches first.
    machine::BuildMachine(scene, PusherMenuDesc(session.settings));
    // Last, over everything: while it shows, the cards take every touch.
    machine::BuildMachine(scene, GuideDesc(session, PlayerReadsJapanese(scene), session.settings.firstRunGuide));

    BuildBackgroundWarmUp(scene, options.synthesizeSounds);
}

}  // namespace game
