/*
 * Builds the bingo card as a tree of UI objects and the bingo chance machine from its description,
 * then ties them together with plain pointers. AddBingoMachine is the way in for a scene: it calls
 * AddBingoCard first, because the machine is handed the finished card. The card's pictures are
 * made in their starting state and stored in the Bingo component, which works them from then on.
 * Sizes and places inside the card are all derived from one cell size, in units before the
 * holder's scaling.
 */
#include "game/scenes/bingo_objects.hpp"

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/scene_art.hpp"
#include "game/attractions/bingo.hpp"
#include "game/lottery/bingo_chance_lottery.hpp"
#include "game/lottery/bingo_machine_desc.hpp"
#include "game/lottery/bingo_machine_layout.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/state/save_game.hpp"

namespace game {

namespace {

using assets::ImageSet;
using eng::GameObject;
using eng::vec2;

// The card sits in a holder scaled up twice, so that its slide between x −254 (in view) and 172
// (out) carries it from the middle of the lower screen to beyond its right edge: in view its centre
// is the holder's x - 2 * 254 = 0, out of view 2 * 172 = 344 further right than that, past 540 + 300.
constexpr vec2 kHolderPosition{508.0f, -470.0f};
// Doubles everything below the holder: the 300-unit card shows 600 wide, and a step of 1 in the
// card's x moves it 2 on the screen.
constexpr float kHolderScale = 2.0f;
constexpr float kCardSize = 300.0f;
// The card picture's grid: cells of 160 of its 512 pixels.
constexpr float kCell = kCardSize * 160.0f / 512.0f;
// A cell is 300 * 160 / 512 = 93.75 units, so a number is 86.25 wide and leaves a small gap to its
// neighbours.
constexpr float kNumberSize = kCell * 0.92f;
constexpr vec2 kBadgeSize{kCell * 0.8f, kCell * 0.36f};

// Cells run row by row from the top left, with y pointing up: cell 0 is at (-93.75, 93.75), cell 4
// at the centre, and cell 5 (column 2, row 1) at (93.75, 0).
vec2 CellCenter(int cell) {
    return vec2((static_cast<float>(cell % 3) - 1.0f) * kCell, (1.0f - static_cast<float>(cell / 3)) * kCell);
}

// `at` is relative to the parent. The picture takes no touches, so it cannot block what lies
// beneath it.
eng::ui::UiImage& Picture(eng::Scene& scene, const std::string& name, GameObject* parent, vec2 size, vec2 at, const eng::Sprite& sprite) {
    GameObject& o = scene.CreateObject(name, parent);
    o.AddComponent<eng::ui::UiRect>(size, at);
    auto& image = o.AddComponent<eng::ui::UiImage>();
    image.SetSprite(sprite);
    image.raycastTarget = false;
    return image;
}

eng::Sprite Image(eng::Scene& scene, ImageSet set, int index) { return scenes::SharedImage(scene.GetEngine(), {set, index}); }

}  // namespace

Bingo& AddBingoCard(eng::Scene& scene) {
    GameObject& holder = scene.CreateObject("BingoCardHolder");
    holder.AddComponent<eng::ui::UiRect>(vec2(kCardSize), kHolderPosition);
    holder.SetLocalScale(eng::vec3(kHolderScale, kHolderScale, 1.0f));

    GameObject& cardObject = scene.CreateObject("BingoCard", &holder);
    cardObject.AddComponent<eng::ui::UiRect>(vec2(kCardSize), vec2(Bingo::HIDDEN_X, 0.0f));
    auto& board = cardObject.AddComponent<eng::ui::UiImage>();
    board.SetSprite(Image(scene, ImageSet::BingoCard, 0));
    board.raycastTarget = false;
    Bingo& bingo = cardObject.AddComponent<Bingo>();

    // The sprites must be loaded before the pictures are made, since those below start from
    // bingoSprite[0] and dividendSprite[0].
    for (int n = 0; n < BingoCard::CELL_COUNT; ++n) bingo.bingoSprite[static_cast<size_t>(n)] = Image(scene, ImageSet::BingoNumber, n);
    for (int d = 0; d < 4; ++d) bingo.dividendSprite[static_cast<size_t>(d)] = Image(scene, ImageSet::DividendBadge, d);
    for (int i = 0; i < BingoCard::CELL_COUNT; ++i) {
        const size_t k = static_cast<size_t>(i);
        const std::string id = std::to_string(i);
        bingo.bingoNumberObj[k] = &Picture(scene, "BingoNumber" + id, &cardObject, vec2(kNumberSize), CellCenter(i), bingo.bingoSprite[0]);
    }
    for (int i = 0; i < BingoCard::CELL_COUNT; ++i) {
        const size_t k = static_cast<size_t>(i);
        eng::ui::UiImage& flash = Picture(scene, "BingoAddive" + std::to_string(i), &cardObject, vec2(kNumberSize), CellCenter(i), bingo.bingoSprite[0]);
        // Hidden by zero alpha alone: the object stays active and the image visible, so raising
        // the alpha is enough to show the flash.
        flash.color = eng::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        bingo.bingoAddiveObj[k] = &flash;
    }
    const float grid = 3.0f * kCell;
    for (int line = 0; line < BingoCard::LINE_COUNT; ++line) {
        // Each line's picture spans the whole grid (3 * 93.75 = 281.25 units) and sits at the
        // card's centre, so no line needs a place of its own.
        eng::ui::UiImage& highlight = Picture(scene, "BingoLine" + std::to_string(line), &cardObject, vec2(grid), vec2(0.0f),
                                              Image(scene, ImageSet::BingoLine, line));
        highlight.visible = false;
        bingo.bingoLine[static_cast<size_t>(line)] = &highlight;
    }
    const eng::Sprite ring = Image(scene, ImageSet::BingoRing, 0);
    for (int i = 0; i < BingoCard::CELL_COUNT; ++i) {
        eng::ui::UiImage& image = Picture(scene, "BingoRing" + std::to_string(i), &cardObject, vec2(kCell), CellCenter(i), ring);
        // Rings are switched off as whole objects, unlike the highlights and badges, so Bingo is
        // given the object and not the image.
        image.Object().SetActive(false);
        bingo.bingoRing[static_cast<size_t>(i)] = &image.Object();
    }
    for (int i = 0; i < BingoCard::CELL_COUNT; ++i) {
        // Puts the badge's centre 0.36 * 93.75 = 33.75 units below the cell's, over the lower part
        // of the number.
        const vec2 at = CellCenter(i) + vec2(0.0f, -0.36f * kCell);
        eng::ui::UiImage& badge = Picture(scene, "BingoDividend" + std::to_string(i), &cardObject, kBadgeSize, at, bingo.dividendSprite[0]);
        badge.visible = false;
        bingo.bingoDividendObj[static_cast<size_t>(i)] = &badge;
    }
    return bingo;
}

// Defined here because turning the pointer into its base type needs the full BingoChanceLottery
// class, which the header only declares. A null machine gives null.
LotteryMachine* BingoMachineObjects::Lottery() const { return machine; }

BingoMachineObjects AddBingoMachine(eng::Scene& scene) {
    BingoMachineObjects made;
    made.card = &AddBingoCard(scene);
    const machine::BuiltMachine machine = machine::BuildMachine(scene, bingo_machine::BingoChanceMachineDesc());
    made.machine = &machine.Get<BingoChanceLottery>(bingo_machine::MAIN_PART);
    made.machine->bingoScpt = made.card;
    for (int face = 0; face < BingoChanceLottery::FACE_COUNT; ++face) {
        eng::Sprite sprite = Image(scene, ImageSet::LotteryPocketFace, face);
        // Scales both sides by the same factor, so the face becomes FACE_SIZE wide and keeps its
        // proportions. Only this copy of the sprite changes; the width must not be zero.
        sprite.size *= bingo_machine::FACE_SIZE / sprite.size.x;
        made.machine->pocketSprite[static_cast<size_t>(face)] = sprite;
    }
    made.machine->SetDefaultPocket();
    return made;
}

// Both hooks keep a plain pointer to the card, so they must not be called once it is gone.
// Whatever the two hooks held before is replaced.
void AttachCardToSave(save::PusherTableHooks& hooks, Bingo& card) {
    Bingo* target = &card;
    hooks.dealFreshCard = [target] { target->DealFreshCard(); };
    hooks.restoreCard = [target](const save::CardRestore& restore) { target->RestoreCard(restore); };
}

}  // namespace game
