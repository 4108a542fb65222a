// The jackpot effect: its presentation steps and the rain that pays win counter 0.
#include <cmath>

#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/machine/coin_factory.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/scene_context.hpp"
#include "game/pusher/table_fixture.hpp"

namespace game::testing {
namespace {

// A panel with its images and a coin template without a body, so the rain costs no physics.
class JackpotEffectTest : public TableTest {
protected:
    // The base SetUp has to come first because the rest uses engine. Loading the scene runs Build,
    // which fills in jackpot, and one step passes before a test touches anything.
    void SetUp() override {
        TableTest::SetUp();
        engine->RegisterScene("Bare", [this](eng::Scene& scene) { Build(scene); });
        engine->LoadScene("Bare");
        RunSteps(1);
    }
    void Build(eng::Scene& scene) {
        GameContext& ctx = InstallGameContext(scene, session);
        scene.CreateObject(CoinLedger::OBJECT_NAME).AddComponent<CoinLedger>();
        eng::GameObject& coin = scene.CreateTemplate("Coin");
        coin.SetTag(Globals::TAG_COIN);
        coin.AddComponent<CoinMarker>();
        // The scene's services own the factory, and ctx.coins only points at it.
        ctx.coins = &scene.Services().Own(std::make_unique<CoinFactory>(coin, ctx.ledger));
        eng::GameObject& panel = scene.CreateObject("JackpotPanel");
        panel.AddComponent<eng::ui::UiRect>(eng::vec2(1080.0f, 1920.0f));
        jackpot = &panel.AddComponent<Jackpot>();
        // Two different ids let a test tell from an image which sprite jackpotType picked: type 1
        // must show 12.
        jackpot->jackpotSprite[0].texture = 11;
        jackpot->jackpotSprite[1].texture = 12;
        auto image = [&](const char* name) {
            eng::GameObject& o = scene.CreateObject(name, &panel);
            o.AddComponent<eng::ui::UiRect>();
            o.AddComponent<eng::ui::UiImage>();
            return &o;
        };
        jackpot->flareObj = image("Flare");
        // Order matters, as the tests read index 0 as the title and index 1 as the after-image.
        jackpot->jackpotObj = {image("Title"), image("AfterImage")};
        eng::GameObject& digit = scene.CreateObject("Digit", &panel);
        digit.AddComponent<eng::ui::UiRect>();
        jackpot->jackpotDigit = &digit.AddComponent<DigitSystem>();
        // Starts hidden, so the presentation test can see that the effect itself switches the
        // panel on.
        panel.SetActive(false);
    }
    // Dereferences the component unchecked, so pass only objects made by the image lambda in
    // Build; the digit object has no UiImage.
    eng::ui::UiImage& Image(eng::GameObject* o) { return *o->GetComponent<eng::ui::UiImage>(); }
    // Runs the effect to its end; returns the steps it took.
    int RunEffect() {
        effect = jackpot->StartSequence(jackpot->JackpotEffect());
        int steps = 0;
        // The cap ends the loop if the effect never finishes. At 0.02 s a step, 20000 steps are
        // 400 s.
        while (!effect.IsDone() && steps < 20000) {
            RunSteps(1);
            ++steps;
        }
        return steps;
    }
    Jackpot* jackpot = nullptr;
    eng::SequenceHandle effect;
};

TEST_F(JackpotEffectTest, PaysExactlyWhatCounterZeroHolds) {
    struct Case { int32_t owed, announced; };
    // The middle case owes 520 but announces 500, and all 520 must be paid: the rain follows the
    // win counter, not the announced number.
    for (const Case& c : {Case{500, 500}, Case{520, 500}, Case{1, 1}}) {
        // Drops the previous round's events, so the count of 1 and index 0 below refer to this
        // round alone.
        events.clear();
        session.state.globals.SetWin(0, c.owed);
        session.state.jackpot.jackpotNum = c.announced;
        RunEffect();
        EXPECT_EQ(session.state.globals.GetWin(0), 0) << c.owed;
        EXPECT_EQ(CountOf("jackpot.end"), 1u);
        EXPECT_EQ(EventNumber(EventsOf("jackpot.end")[0], "paid"), c.owed);
        EXPECT_EQ(session.state.jackpot.jackpotNum, 0);
        EXPECT_FALSE(session.state.jackpot.isJackpot);
        for (eng::GameObject* coin : Scene().FindAllWithTag("Coin")) Scene().Destroy(*coin);
        RunSteps(1);
    }
    // The ledger's count runs on through all three rounds, and destroying the coins does not lower
    // it: 500 + 520 + 1 = 1021.
    EXPECT_EQ(Ledger().GetCounts().created[static_cast<size_t>(CoinSource::Jackpot)], 500 + 520 + 1);
}

TEST_F(JackpotEffectTest, RainsTwentyCoinsASecondFromAboveTheTable) {
    session.state.globals.SetWin(0, 41);
    session.state.jackpot.jackpotNum = 41;
    effect = jackpot->StartSequence(jackpot->JackpotEffect());
    // Checked before any step has run, so the effect's opening part must execute inside
    // StartSequence.
    EXPECT_TRUE(session.state.jackpot.isJackpot);
    // A negative time means no coin has been seen yet; first is set once, while last moves with
    // each rise in the count.
    double first = -1.0, last = -1.0;
    size_t seen = 0;
    while (!effect.IsDone()) {
        RunSteps(1);
        const size_t now = Scene().FindAllWithTag("Coin").size();
        if (now > seen && first < 0.0) first = Now();
        if (now > seen) last = Now();
        seen = now;
    }
    EXPECT_EQ(seen, 41u);
    // 41 coins leave 40 gaps of 0.05 s, so 2.0 s in all. Times are sampled once per step, hence a
    // tolerance just over one 0.02 s step.
    EXPECT_NEAR(last - first, 40 * 0.05, 0.021);
    for (eng::GameObject* coin : Scene().FindAllWithTag("Coin")) {
        EXPECT_LE(std::abs(coin->Position().x), 3.5f);
        // The template has no body, so coins don't fall and still show their spawn height and
        // depth after the rain.
        EXPECT_NEAR(coin->Position().y, 7.8f, 1e-4f);
        EXPECT_NEAR(coin->Position().z, -1.218f, 1e-4f);
    }
}

TEST_F(JackpotEffectTest, EmptyCounterPaysNothing) {
    // Only the announced number is set. With nothing owed no coin may appear, yet the announcement
    // must still be cleared.
    session.state.jackpot.jackpotNum = 300;
    RunEffect();
    EXPECT_EQ(session.state.globals.GetWin(0), 0);
    EXPECT_TRUE(Scene().FindAllWithTag("Coin").empty());
    EXPECT_EQ(session.state.jackpot.jackpotNum, 0);
}

TEST_F(JackpotEffectTest, PresentationRunsItsStepsAndCountsUpToTheAmount) {
    // Three coins keep the rain short, while the display has to count to the separate announced
    // amount.
    session.state.globals.SetWin(0, 3);
    session.state.jackpot.jackpotNum = 12345;
    session.state.jackpot.jackpotType = 1;
    effect = jackpot->StartSequence(jackpot->JackpotEffect());
    eng::GameObject& panel = jackpot->Object();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(jackpot->jackpotDigit->Object().ActiveSelf());
    EXPECT_EQ(Image(jackpot->jackpotObj[0]).texture, 12u);
    EXPECT_EQ(Image(jackpot->jackpotObj[1]).texture, 12u);
    EXPECT_NEAR(jackpot->jackpotObj[0]->LocalScale().x, 5.0f, 1e-4f) << "zoom starts at 5";

    // Zoom in, then the title rests at 1.5, fully opaque.
    int steps = 0;
    while (Image(jackpot->jackpotObj[0]).color.a != 1.0f && steps++ < 100) RunSteps(1);
    // The loop waits for an alpha of exactly 1, and steps counts the steps run: 40 of them are 0.8
    // s.
    EXPECT_NEAR(steps, 40, 1);
    EXPECT_EQ(jackpot->jackpotObj[0]->LocalScale().x, 1.5f);
    RunSteps(20);
    // After 20 steps at 0.025 each the fade is halfway, so alpha is near 0.6 * 0.5 = 0.3.
    EXPECT_NEAR(Image(jackpot->flareObj).color.a, 0.6f * 20 * 0.025f, 0.02f) << "flare lights up with the after-image";
    const float flareAngle = jackpot->flareObj->LocalEulerAngles().z;
    RunSteps(10);
    // The angle falls, so old minus new is the turn. Adding 360 before fmod covers the wrap: from
    // 2 to 357 gives 2 - 357 + 360 = 5.
    EXPECT_NEAR(std::fmod(flareAngle - jackpot->flareObj->LocalEulerAngles().z + 360.0f, 360.0f), 5.0f, 0.01f)
        << "the flare turns half a degree per step";
    while (!jackpot->jackpotDigit->Object().ActiveSelf() && steps++ < 200) RunSteps(1);
    EXPECT_EQ(jackpot->jackpotObj[1]->LocalScale().x, 1.0f) << "after-image done before the counter shows";
    int32_t previous = 0;
    bool monotonic = true;
    // 230 steps are 4.6 s, by which time the count-up must be over. The flag gathers every
    // comparison into one check after the loop.
    for (int i = 0; i < 230; ++i) {
        RunSteps(1);
        monotonic = monotonic && jackpot->jackpotDigit->value >= previous;
        previous = jackpot->jackpotDigit->value;
    }
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(jackpot->jackpotDigit->value, 12345) << "set exactly after the count-up";
    while (!effect.IsDone()) RunSteps(1);
    EXPECT_NEAR(panel.GetComponent<eng::ui::UiRect>()->anchoredPosition.y, 1680.0f, 1.0f);
    EXPECT_TRUE(panel.ActiveSelf()) << "the panel stays, out of view";
    EXPECT_EQ(Image(jackpot->flareObj).color.a, 0.0f);
}

// Uses the full table instead of the bare panel, so the payout loop starts the effect, not the
// test.
class JackpotOnTableTest : public TableTest {};

TEST_F(JackpotOnTableTest, PayoutLoopRunsAPendingJackpotAndWaitsForIt) {
    LoadTable();
    RunSeconds(1.1);
    session.state.globals.canWinCoin = false;
    session.state.globals.SetWin(0, 30);
    session.state.jackpot.jackpotNum = 30;
    RunSeconds(1.0);
    EXPECT_FALSE(session.state.jackpot.isJackpot) << "pending while the coin economy is closed";
    session.state.globals.canWinCoin = true;
    RunSteps(2);
    EXPECT_TRUE(session.state.jackpot.isJackpot);
    // Bounded at 3000 steps, or 60 s; if the jackpot is still running then, the next check fails.
    for (int i = 0; i < 3000 && session.state.jackpot.isJackpot; ++i) RunSteps(1);
    EXPECT_FALSE(session.state.jackpot.isJackpot);
    EXPECT_EQ(CountOf("payout.coin"), 0u) << "the rain paid it all, not the win box";
    EXPECT_EQ(Ledger().GetCounts().created[static_cast<size_t>(CoinSource::Jackpot)], 30);
    EXPECT_EQ(session.state.globals.GetTotalWin(), 0);
    // Gives the last coins time to fall and settle before the ledger is balanced and lost coins
    // are counted.
    RunSeconds(3.0);
    EXPECT_TRUE(Ledger().Balances());
    EXPECT_EQ(Ledger().GetCounts().lostCatch, 0) << "the rain stays in the machine";
}

}  // namespace
}  // namespace game::testing
