// Smart ball table files: what a good file gives, what a faulty one is told (with its line), the
// notch check, and that every table the game ships reads, passes the check and builds.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/scenes/smart_ball_scene.hpp"
#include "game/smartball/sm_trigger.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/smartball/table_check.hpp"
#include "game/smartball/table_library.hpp"
#include "game/state/game_session.hpp"
#include "game/state/save_data.hpp"

namespace game::smartball::testing {
namespace {

constexpr const char* kGood = R"(# a small table
title  Test Table  # the name
about  for tests
target 0.9
bounce 0.25
angle  0.5
colors board 102030 nail FFFFFF
nail 0 30
row 25 -6 6 3 0.2
wall -11.5 20 -8 18
pocket a WIN_5 -5 10 2.0
pocket b OPEN_NEXT_CLOSE 5 10 2.0 2.5 gates g
gate g on a
lamp 0 2 0.5 FF0000
)";

TEST(TableFile, AGoodFileReadsAsWritten) {
    const SmartBallTable t = ParseTable(kGood, "good.txt");
    // The remark after the # and the spaces around the title are not part of it.
    EXPECT_EQ(t.title, "Test Table");
    EXPECT_EQ(t.about, "for tests");
    EXPECT_FLOAT_EQ(t.targetReturn, 0.9f);
    EXPECT_FLOAT_EQ(t.boundMax, 0.25f);
    EXPECT_FLOAT_EQ(t.startAngle, 0.5f);
    EXPECT_EQ(t.colors.board, 0x102030);
    // The row runs at height 25 from -6 to 6 in threes, both ends included: -6, -3, 0, 3 and 6.
    // Nail 5 is therefore its last, with the row's own radius of 0.2.
    ASSERT_EQ(t.nails.size(), 6u);  // one, and a row of five
    EXPECT_FLOAT_EQ(t.nails[5].x, 6.0f);
    EXPECT_FLOAT_EQ(t.nails[5].radius, 0.2f);
    ASSERT_EQ(t.pockets.size(), 2u);
    // A gate links two pockets: `gate g on a` makes g the gate that shuts a, and `gates g` lets b
    // move it. Pocket b names g a line before the gate is declared, so gate names can only be
    // checked once the whole file is read.
    EXPECT_EQ(t.pockets[0].shutBy, "g");
    EXPECT_FLOAT_EQ(t.pockets[1].depth, 2.5f);
    EXPECT_EQ(t.pockets[1].gates, std::vector<std::string>{"g"});
    EXPECT_EQ(t.pockets[1].kind, POCKET_TYPE::OPEN_NEXT_CLOSE);
    EXPECT_EQ(t.lamps.size(), 1u);
}

// Each case adds one faulty line to the good file, so the complaint can only come from that line
// or from its clash with what is already there, such as a second pocket a or a second gate on it.
TEST(TableFile, FaultsNameTheFileTheLineAndTheFault) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"bumper 0 0", "unknown statement 'bumper'"},
        {"nail 0 x", "'x' is not a number"},
        {"nail 0", "needs more values"},
        {"nail 14 10", "off the field"},
        {"nail 0 40", "off the field"},
        {"nail 0 10 0.2 9", "unexpected '9'"},
        {"pocket c WIN_7 0 20 2", "no pocket kind is called 'WIN_7'"},
        {"pocket c WIN_3 0 20 0.9", "narrower than a ball"},
        {"pocket c WIN_3 0 20 2 1.5", "shallower than 2"},
        {"pocket a WIN_3 0 20 2", "'a' is used twice"},
        {"pocket c WIN_3 0 20 2 gates", "at least one gate"},
        {"pocket c WIN_3 0 20 2 gates nowhere", "no gate is called 'nowhere'"},
        {"gate h on nowhere", "no pocket is called 'nowhere'"},
        {"gate h on a", "has a gate already"},
        {"gate h a", "write 'gate NAME on POCKET'"},
        {"target 1.2", "between 0 and 1"},
        {"colors board 12345", "not a colour"},
        {"colors roof 123456", "no part 'roof'"},
        {"row 10 5 -5 1", "from left to right"},
        {"wall 1 1 1 1", "two distinct ends"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(kGood) + c.line + "\n";
        try {
            ParseTable(text, "bad.txt");
            ADD_FAILURE() << c.line << ": read without complaint";
        } catch (const TableFileError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << c.line << ": " << what;
            // A search from the back limited to position 0 matches only at the start, so the
            // message has to begin with the file's name.
            EXPECT_EQ(what.rfind("bad.txt:", 0), 0u) << what;
        }
    }
    // A missing target or a table without pockets is a fault of the whole file, which no line
    // added to kGood could show.
    EXPECT_THROW(ParseTable("pocket a WIN_3 0 10 2\n", "no-target.txt"), TableFileError);
    EXPECT_THROW(ParseTable("target 0.5\n", "no-pockets.txt"), TableFileError);
    try {
        ParseTable(std::string(kGood) + "nail 0 0 x\n", "bad.txt");
    } catch (const TableFileError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.txt:15:"), std::string::npos) << e.what();
    }
}

TEST(TableFile, NotchesAreFoundWhereABallCouldSettle) {
    // The least that parses: a target and one pocket, set low enough to stay clear of the nails
    // and walls the cases add.
    const std::string base = "target 0.5\npocket a WIN_3 0 5 2\n";
    // Gaps are measured between surfaces, not centres. Nails at -3 and -2.2 are 0.8 apart, less a
    // default radius of 0.15 on each side: 0.5. In a row, 1.2 is a notch and 1.9 is not, while
    // across rows even 1.9 is one. Nails that touch leave no gap to settle in.
    const struct {
        const char* parts;
        size_t notches;
    } cases[] = {
        {"nail -3 20\nnail -2.2 20\n", 1},   // 0.5 apart: narrower than a ball
        {"nail -3 20\nnail -1.5 20\n", 1},   // 1.2 apart: two balls wedge together
        {"nail -3 20\nnail -0.8 20\n", 0},   // 1.9 apart in a row: two balls side by side pass
        {"nail -3 20\nnail -2 18.1\n", 1},   // 1.9 apart across rows: two balls can wedge
        {"nail -3 20\nnail -0.5 20\n", 0},
        {"nail -3 20\nnail -2.8 20\n", 0},   // touching: one post
        {"nail 10.7 20\n", 1},               // against the rail
        {"nail 9.5 20\n", 1},                // a lane two balls can wedge across
        {"nail 9.2 20\n", 0},
        {"pocket b WIN_3 3.2 5 2\n", 1},     // cups side by side, a gap between them
        {"pocket b WIN_3 2.6 5 2\n", 0},     // cups back to back
        {"wall -6 30 -2 30.5\nnail -4 31.2\n", 1},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> found = FindNotches(ParseTable(base + c.parts, "t.txt"));
        // The first notch found is printed with the case, which helps when the count is too high.
        EXPECT_EQ(found.size(), c.notches) << c.parts << (found.empty() ? "" : found[0]);
    }
}

TEST(TableFile, TheShippedTablesReadPassTheCheckAndStateTheirTargets) {
    // Tables are numbered from 1 to TableCount().
    ASSERT_GE(TableCount(), 6);
    float beginner = 0.0f;
    for (int n = 1; n <= TableCount(); ++n) {
        SCOPED_TRACE("table " + std::to_string(n));
        const SmartBallTable t = LoadTable(n);
        EXPECT_FALSE(t.title.empty());
        EXPECT_GT(t.targetReturn, 0.5f);
        EXPECT_LT(t.targetReturn, 1.0f);
        // Table 1 has to promise the highest return. The later ones need only stay below it, in
        // whatever order among themselves.
        if (n == 1) beginner = t.targetReturn;
        else EXPECT_LT(t.targetReturn, beginner);
        // Every notch is its own failure, so one run lists all the places to mend in a table.
        for (const std::string& notch : FindNotches(t)) ADD_FAILURE() << notch;
    }
    // A number past the last table throws and does not fall back to another table.
    EXPECT_THROW(LoadTable(TableCount() + 1), TableFileError);
}

TEST(TableFile, EveryTableBuildsIntoItsSceneWithItsPocketsAndGates) {
    eng::EngineConfig config;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    // Declared before the engine, so it is destroyed after it: the scenes are registered with this
    // session and must not outlive it.
    GameSession session;
    eng::Engine engine(config);
    RegisterScenes(engine, session);
    for (int n = 1; n <= TableCount(); ++n) {
        SCOPED_TRACE("table " + std::to_string(n));
        ASSERT_TRUE(engine.HasScene(SmartBallSceneName(n)));
        engine.LoadScene(SmartBallSceneName(n));
        engine.Frame(0.02f);
        // Read again from the file, to compare the built scene with what the table says.
        const SmartBallTable t = LoadTable(n);
        eng::Scene& scene = *engine.CurrentScene();
        size_t gates = 0;
        for (const TablePocket& p : t.pockets) {
            eng::GameObject* pocket = nullptr;
            // Pockets are told apart by the trigger's pocketName, taken from the table file, and
            // not by the name of their object.
            scene.ForEachObject([&](eng::GameObject& o) {
                Sm_Trigger* trigger = o.GetComponent<Sm_Trigger>();
                if (trigger && trigger->pocketName == p.name) pocket = &o;
            });
            ASSERT_NE(pocket, nullptr) << p.name;
            const Sm_Trigger& trigger = *pocket->GetComponent<Sm_Trigger>();
            EXPECT_EQ(trigger.pocketType, p.kind);
            EXPECT_EQ(trigger.actionObject.size(), p.gates.size());
            // Counts the gates that stand on a pocket, not the mentions in `gates` lists: one gate
            // moved by two pockets is still a single object in the scene.
            gates += p.shutBy.empty() ? 0 : 1;
        }
        size_t gateObjects = 0;
        scene.ForEachObject([&](eng::GameObject& o) { gateObjects += o.Name() == "Gate"; });
        EXPECT_EQ(gateObjects, gates);
        EXPECT_NE(scene.Find(SMART_LAUNCHER), nullptr);
        // The table keeps the balance: its save component writes the shared file only.
        const eng::GameObject* save = scene.Find("SaveData");
        ASSERT_NE(save, nullptr);
        ASSERT_NE(save->GetComponent<SaveData>(), nullptr);
        EXPECT_FALSE(save->GetComponent<SaveData>()->isPusherGame);
    }
}

}  // namespace
}  // namespace game::smartball::testing
