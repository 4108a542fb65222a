/*
 * Describes the main lottery's stage, builds it and connects it to machines that already exist.
 * LotteryStageDesc lists the parts, and AddLotteryStage builds them, finds the components again by
 * the same names and fills in the director's pointers from the cast. The cast's objects must
 * therefore be made first, and they stay owned by others.
 */
#include "game/scenes/lottery_stage.hpp"

#include <stdexcept>
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/assets/scene_art.hpp"
#include "game/lottery/god_hands.hpp"
#include "game/lottery/lottery_queue_display.hpp"
#include "game/lottery/main_lot_manager.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/machine/machine_parts.hpp"

namespace game {

namespace {

using eng::vec2;
using machine::MachineDesc;
using machine::PartDesc;
using machine::Resolver;
using scenes::Attach;
using scenes::Link;
using scenes::ScreenPart;

constexpr const char* kQueueIcon = "QueueIcon";
constexpr const char* kGodHands = "GodHands";
// The column hangs from the screen's left edge under the balance counter's row: the next lottery
// at the top, later ones below, clear of the slot's cards in the middle.
constexpr vec2 kColumnAt{150.0f, -420.0f};
constexpr vec2 kIconSize{240.0f, 112.0f};

void AddQueueColumn(MachineDesc& d) {
    PartDesc column = ScreenPart(QUEUE_COLUMN_OBJECT, vec2(kIconSize.x, LottaryBuf::ICON_SPACING), kColumnAt);
    // Measures kColumnAt from the screen's top left corner: 150 units in and 420 down.
    column.anchor = vec2(0.0f, 1.0f);
    d.parts.push_back(column);
    // Not under the column: the column takes every child of its own for an icon to replace.
    PartDesc icon = ScreenPart(kQueueIcon, kIconSize);
    // Marks the icon as a pattern; the column gets it below as lottaryPrefab.
    icon.isTemplate = true;
    d.parts.push_back(icon);
    d.attachments.push_back(Attach<eng::ui::UiImage>(kQueueIcon, [](eng::ui::UiImage& image, eng::GameObject&) {
        image.raycastTarget = false;
    }));
    d.attachments.push_back(Attach<LottaryBuf>(QUEUE_COLUMN_OBJECT, [](LottaryBuf& column, eng::GameObject& o) {
        for (int i = 0; i < 3; ++i)
            column.lottarySprite[static_cast<size_t>(i)] =
                scenes::SharedImage(o.GetScene().GetEngine(), {assets::ImageSet::QueueIcon, i});
    }));
    // A Link and not an Attach, because the icon has to be looked up by name among the built
    // parts.
    d.attachments.push_back(Link<LottaryBuf>(QUEUE_COLUMN_OBJECT, [](LottaryBuf& column, const Resolver& names) {
        column.lottaryPrefab = &names.Object(kQueueIcon);
    }));
}

// Turns a missing cast member into an error that names it, such as "lottery stage: no main camera
// to stage".
template <class T>
T& Present(T* member, const char* what) {
    if (!member) throw machine::MachineError(std::string(LOTTERY_STAGE_MACHINE) + ": no " + what + " to stage");
    return *member;
}

}  // namespace

MachineDesc LotteryStageDesc() {
    MachineDesc d;
    d.name = LOTTERY_STAGE_MACHINE;
    d.parts.push_back(scenes::AnchorPart(MAIN_LOT_MANAGER_OBJECT));
    d.attachments.push_back(Attach<MainLotManager>(MAIN_LOT_MANAGER_OBJECT));
    d.parts.push_back(scenes::AnchorPart(kGodHands));
    d.attachments.push_back(Attach<GodHands>(kGodHands));
    AddQueueColumn(d);
    return d;
}

// Members are checked in the order they are wired, so the first one missing is the one reported.
LotteryStage AddLotteryStage(eng::Scene& scene, const LotteryStageCast& cast) {
    const machine::BuiltMachine built = machine::BuildMachine(scene, LotteryStageDesc());
    LotteryStage stage;
    stage.director = &built.Get<MainLotManager>(MAIN_LOT_MANAGER_OBJECT);
    stage.queueColumn = &built.Get<LottaryBuf>(QUEUE_COLUMN_OBJECT);
    stage.hands = &built.Get<GodHands>(kGodHands);
    MainLotManager& director = *stage.director;
    // All three machines come as the same pointer type, so the compiler would not notice two of
    // them swapped.
    director.lot01Scpt = &Present(cast.bingo, "bingo chance machine");
    director.lot02Scpt = &Present(cast.square, "square jackpot-chance machine");
    director.lot03Scpt = &Present(cast.big, "big jackpot-chance machine");
    director.cameraObj = &Present(cast.camera, "main camera");
    director.goalObj = &Present(cast.goal, "goal display");
    return stage;
}

}  // namespace game
