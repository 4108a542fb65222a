// The pusher table's description: its references land on the objects they name, and a table
// built where the game's layers were never named stops instead of quietly colliding on "Default".
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/renderers.hpp"
#include "engine/ui/ui_pointer_area.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/info_manager.hpp"
#include "game/pusher/checker.hpp"
#include "game/pusher/input_coins.hpp"
#include "game/pusher/pusher_table_desc.hpp"
#include "game/pusher/table_fixture.hpp"
#include "game/scenes/slot_machine_objects.hpp"

namespace game::testing {
namespace {

// Checks a machine description from two sides. The first test loads the real table through the
// fixture, reads the pointers its components hold and compares each with the object or template
// that the scene finds under the expected name, then works the drop area's handlers to show they
// drive the same coin input. The second leaves the fixture's engine alone and builds the same
// description on an engine of its own, where the build has to end in a MachineError.
class PusherTableDescTest : public TableTest {};

// Brings component references down to their object, so component fields and plain object fields
// fit one pointer type in the list below. A null reference stays null and shows up as a failed
// comparison instead of a crash.
const eng::GameObject* Of(const eng::Component* c) { return c ? &c->Object() : nullptr; }

TEST_F(PusherTableDescTest, ReferencesLandOnTheObjectsTheyName) {
    LoadTable();
    eng::Scene& scene = Scene();
    InputCoins& input = Input();
    Jackpot& jackpot = *Object("JackpotPanel").GetComponent<Jackpot>();
    InfoManager& info = *Object("InfoPanel").GetComponent<InfoManager>();
    SlotManager& slot = *Object(SLOT_MANAGER_OBJECT).GetComponent<SlotManager>();
    Checker& checker = *Object(CHECKER_OBJECT).GetComponent<Checker>();
    struct Wire {
        const char* field;
        const eng::GameObject* is;
        const eng::GameObject* expected;
    };
    // Prefab fields are looked up among the templates, the others among the scene's objects. Array
    // fields are sampled at one or two indexes whose number is also in the object's name where
    // there is one: slotObj[2] must be SlotCard2, so a shifted fill would show.
    const std::vector<Wire> wires = {
        {"InputCoins.coinPrefab", input.coinPrefab, scene.FindTemplate("Coin")},
        {"InputCoins.ballPrefab", input.ballPrefab, scene.FindTemplate("Ball")},
        {"InputCoins.winBoxParent", input.winBoxParent, scene.Find("WinBoxParent")},
        {"InputCoins.coinDigit", Of(input.coinDigit), scene.Find("CoinDigit")},
        {"InputCoins.winDigit", Of(input.winDigit), scene.Find("WinDigit")},
        {"InputCoins.jpScpt", Of(input.jpScpt), scene.Find("JackpotPanel")},
        {"Jackpot.inputCoinScpt", Of(jackpot.inputCoinScpt), scene.Find("InputCoins")},
        {"Jackpot.flareObj", jackpot.flareObj, scene.Find("Flare")},
        {"Jackpot.jackpotObj[0]", jackpot.jackpotObj[0], scene.Find("JackpotTitle")},
        {"Jackpot.jackpotObj[1]", jackpot.jackpotObj[1], scene.Find("JackpotAfterImage")},
        {"Jackpot.jackpotDigit", Of(jackpot.jackpotDigit), scene.Find("JackpotDigit")},
        {"InfoManager.spriteObj", info.spriteObj, scene.Find("InfoSprite")},
        {"InfoManager.winObj", info.winObj, scene.Find("InfoWin")},
        {"InfoManager.winDigit", Of(info.winDigit), scene.Find("InfoWinDigit")},
        {"Checker.slotManagerScpt", Of(checker.slotManagerScpt), scene.Find(SLOT_MANAGER_OBJECT)},
        {"Checker.startSprite", Of(checker.startSprite), scene.Find("CheckerLamp")},
        {"SlotManager.nowStockObj", slot.nowStockObj, scene.Find("NowStock")},
        {"SlotManager.feverModeObj", slot.feverModeObj, scene.Find("FeverMode")},
        {"SlotManager.feverModeDigit", Of(slot.feverModeDigit), scene.Find("FeverDigit")},
        {"SlotManager.goalBonusFlash", slot.goalBonusFlash, scene.Find("GoalBonusFlash")},
        {"SlotManager.slotObj[2]", slot.slotObj[2], scene.Find("SlotCard2")},
        {"SlotManager.stockObj[7]", Of(slot.stockObj[7]), scene.Find("StockLamp7")},
        {"SlotManager.goalBonusObj[7]", slot.goalBonusObj[7], scene.Find("GoalBonusLamp7")},
    };
    for (const Wire& w : wires) {
        // Has to come before the comparison: if the name were gone and the field null too, two
        // nulls would compare equal and the row would pass. The EXPECT after it lets one run
        // report several wrong fields.
        ASSERT_NE(w.expected, nullptr) << w.field << ": the object it should name is not in the scene";
        EXPECT_EQ(w.is, w.expected) << w.field;
    }
    // The lamp a coin flashes is the one riding on the pocket.
    EXPECT_EQ(checker.startSprite->Object().Parent(), scene.Find(CHECKER_POCKET_OBJECT));
    // Holding the drop area drops coins through the coin input of this table.
    auto* area = Object("DropArea").GetComponent<eng::ui::UiPointerArea>();
    ASSERT_NE(area, nullptr);
    // No frame runs between the two calls, so the dropping state must change within the handlers
    // themselves.
    area->onPointerDown(eng::ui::UiPointer{});
    EXPECT_TRUE(input.IsDropping());
    area->onPointerUp(eng::ui::UiPointer{});
    EXPECT_FALSE(input.IsDropping());
}

TEST_F(PusherTableDescTest, UnnamedLayersStopTheBuild) {
    eng::EngineConfig config;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    eng::Engine bare(std::move(config));  // the game's layers never named
    // An empty builder gives the engine a current scene to build into without building anything on
    // load; the build itself happens inside the try below.
    bare.RegisterScene("Bare", [](eng::Scene&) {});
    bare.LoadScene("Bare");
    MainGameOptions options;
    options.initialCoins = 0;
    try {
        machine::BuildMachine(*bare.CurrentScene(), PusherTableDesc(options));
        // Reached only if the build returns. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "built on layers that do not exist";
    } catch (const machine::MachineError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(PUSHER_TABLE_MACHINE), std::string::npos) << message;
        EXPECT_NE(message.find("ThrowGuard"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace game::testing
