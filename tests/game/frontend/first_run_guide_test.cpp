#include "game/frontend/first_run_guide.hpp"

#include <filesystem>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/frontend/guide_desc.hpp"
#include "game/frontend/guide_seen.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/media/frontend_fixture.hpp"
#include "game/state/save_service.hpp"
#include "support/ui_tap.hpp"

namespace game {
namespace {

class GuideTest : public testing::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("cc-guide-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        FrontendTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    void OpenSaves(GameSession& run) {
        std::string error;
        ASSERT_TRUE(save::OpenSaveDirectory(run.saves, folder.string(), error)) << error;
    }
    void OpenSaves() { OpenSaves(session); }
    // The pusher's guide as a scene of its own, as it starts on a visit, remembered in `run`'s saves.
    FirstRunGuide& Visit(GameSession& run, bool japanese = false) {
        GameSession* saves = &run;
        Load([saves, japanese](eng::Scene& scene) { machine::BuildMachine(scene, GuideDesc(*saves, japanese, true)); },
             "Visit" + std::to_string(visits++));
        RunSteps(1);
        return *engine->CurrentScene()->Find(FirstRunGuide::OBJECT_NAME)->GetComponent<FirstRunGuide>();
    }
    FirstRunGuide& Visit(bool japanese = false) { return Visit(session, japanese); }
    std::string Shown(const char* part) { return engine->CurrentScene()->Find(part)->GetComponent<eng::ui::UiText>()->text; }
    void Tap(const char* part) { test::Tap(*engine, *engine->CurrentScene()->Find(part)); }

    std::filesystem::path folder;
    int visits = 0;
};

TEST_F(GuideTest, OpensOnTheFirstVisitOnlyAndRemembersAcrossRestarts) {
    OpenSaves();
    FirstRunGuide& first = Visit();
    ASSERT_TRUE(first.IsOpen());
    EXPECT_TRUE(engine->CurrentScene()->Find("GuideSheet")->ActiveSelf());
    EXPECT_EQ(Shown("GuidePage"), "1 / 4");
    // Leaving the scene before finishing it keeps it unseen: the next visit offers it again.
    EXPECT_TRUE(Visit().IsOpen());

    // Through every card with NEXT; the last one's button says so and closes it.
    FirstRunGuide& guide = *engine->CurrentScene()->Find(FirstRunGuide::OBJECT_NAME)->GetComponent<FirstRunGuide>();
    for (int card = 1; card < 4; ++card) {
        EXPECT_EQ(Shown("GuideNextLabel"), "NEXT");
        Tap("GuideNext");
        EXPECT_EQ(guide.Page(), card);
    }
    EXPECT_EQ(Shown("GuideNextLabel"), "PLAY!");
    Tap("GuideNext");
    EXPECT_FALSE(guide.IsOpen());
    EXPECT_FALSE(engine->CurrentScene()->Find("GuideSheet")->ActiveSelf());

    EXPECT_FALSE(Visit().IsOpen());
    // A new run of the game on the same folder (a fresh session) still knows.
    GameSession nextRun;
    OpenSaves(nextRun);
    FirstRunGuide& later = Visit(nextRun);
    EXPECT_FALSE(later.IsOpen());
    // The menu's way back to it still opens it, at the first card.
    later.Open();
    EXPECT_TRUE(later.IsOpen());
    EXPECT_EQ(later.Page(), 0);
}

TEST_F(GuideTest, SkipClosesAtOnceAndCountsAsSeen) {
    OpenSaves();
    ASSERT_TRUE(Visit(true).IsOpen());
    EXPECT_EQ(Shown("GuideSkipLabel"), "スキップ");
    Tap("GuideSkip");
    EXPECT_FALSE(engine->CurrentScene()->Find("GuideSheet")->ActiveSelf());
    EXPECT_FALSE(Visit(true).IsOpen());
}

TEST_F(GuideTest, WithoutASaveFolderItOpensEveryTime) {
    FirstRunGuide& guide = Visit();
    ASSERT_TRUE(guide.IsOpen());
    guide.Close();
    EXPECT_TRUE(Visit().IsOpen());
}

TEST(GuideSeenFile, OnlyTheWholeTagReadsAsSeen) {
    const std::vector<uint8_t> good = GuideSeenBytes();
    EXPECT_TRUE(ReadsAsGuideSeen(good));
    std::vector<uint8_t> cases[] = {{}, good, good, good, good};
    cases[1].pop_back();           // cut short
    cases[2][0] = 'X';             // another file's bytes
    cases[3][4] = 2;               // a version this build does not know
    cases[4].push_back(0);         // trailing bytes
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FALSE(ReadsAsGuideSeen(cases[i])) << i;
}

TEST(GuideCards, BothLanguagesHaveTheSameCardsEachWithTitleAndWords) {
    const std::vector<GuideCard> en = GuideCards(false), ja = GuideCards(true);
    ASSERT_EQ(en.size(), ja.size());
    EXPECT_GE(en.size(), 3u);
    EXPECT_LE(en.size(), 4u);
    for (size_t i = 0; i < en.size(); ++i) {
        EXPECT_FALSE(en[i].title.empty() || en[i].body.empty() || ja[i].title.empty() || ja[i].body.empty()) << i;
        EXPECT_NE(en[i].body, ja[i].body) << i;
    }
}

}  // namespace
}  // namespace game
