// The smart ball pockets: what each kind pays and when, the alternating kinds and their images,
// the gates, and the fever-limit countdown.
#include <cmath>

#include "game/smartball/pocket_type.hpp"
#include "game/smartball/smartball_fixture.hpp"

namespace game::testing {
namespace {

using K = POCKET_TYPE;

// Hits are made by calling the trigger's OnTriggerEnter directly, so no ball has to roll and the
// moment of each hit is exact to the step. `pocket` and `ball` are null until Build has run, and
// point into a scene that goes with the engine in TearDown.
class PocketTest : public SmartBallTest {
protected:
    // One pocket with two gates, two image displays and distinguishable images.
    void Build(POCKET_TYPE kind) {
        session.state.wallet.Set(100, BalanceReason::Grant);
        Load([this, kind](eng::Scene& scene) {
            eng::GameObject& object = scene.CreateObject("Pocket");
            pocket = &object.AddComponent<Sm_Trigger>();
            pocket->pocketType = kind;
            pocket->pocketName = "p";
            for (int i = 0; i < 2; ++i) pocket->actionObject.push_back(&scene.CreateObject("Gate"));
            for (int i = 0; i < 2; ++i)
                pocket->changeSpriteObj.push_back(&scene.CreateObject("Face").AddComponent<eng::SpriteRenderer>());
            // The ids let a test read what is shown: 100 to 109 stand for the digits 0 to 9 of the
            // fever countdown, while an alternating pocket shows 100 or 200, the first image of
            // either list.
            for (int i = 0; i < 10; ++i) pocket->beforeChangeSprite.push_back(Image(100 + i));
            for (int i = 0; i < 2; ++i) pocket->afterChangeSprite.push_back(Image(200 + i));
            ball = &scene.CreateObject("Ball");
        });
        // Starting the table empties winBuf, so that has to be over before a hit adds to it.
        Steps(1);
    }
    static eng::Sprite Image(int id) {
        eng::Sprite s;
        s.texture = static_cast<eng::render::TextureId>(id);
        return s;
    }
    void Hit() { pocket->OnTriggerEnter(*ball); }
    // Balls won so far: still owed, or already credited by the table's launcher.
    int32_t Won() { return WinBuf() + Count("sm.credit"); }
    int Shown(int i) const { return static_cast<int>(pocket->changeSpriteObj[static_cast<size_t>(i)]->sprite.texture); }
    float Gate(int i) const { return Sm_Trigger::GateAngle(*pocket->actionObject[static_cast<size_t>(i)]); }
    // Angles read from 0 to 360, so a gate swung to -39.75 degrees reads 320.25. That is where an
    // opening swing ends, a quarter degree short of 40.
    bool GatesOpen() const { return std::abs(Gate(0) - 320.25f) < 0.5f && std::abs(Gate(1) - 320.25f) < 0.5f; }
    bool GatesShut() const {
        // A shut gate may read from either side of the wrap: 0 when never moved, 359.75 after a
        // closing swing.
        const auto shut = [](float a) { return a < 0.5f || a > 359.5f; };
        return shut(Gate(0)) && shut(Gate(1));
    }

    Sm_Trigger* pocket = nullptr;
    eng::GameObject* ball = nullptr;
};

TEST_F(PocketTest, PlainKindsPayTheirAmountAfterASecond) {
    const struct {
        POCKET_TYPE kind;
        int32_t pays;
    } cases[] = {{K::WIN_3, 3}, {K::WIN_5, 5}, {K::WIN_10, 10}, {K::WIN_15, 15}, {K::WIN_20, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(PocketTypeName(c.kind)));
        // Each kind gets a new engine and an empty event list, so Count starts from zero again.
        // The session is kept, which is why Build sets the wallet each time.
        TearDown();
        SetUp();
        Build(c.kind);
        Hit();
        // 48 steps, then 3 more: the pay must fall between 0.96 and 1.02 s after the hit.
        Seconds(0.96);
        EXPECT_EQ(Won(), 0);
        Seconds(0.06);
        EXPECT_EQ(Won(), c.pays);
        EXPECT_EQ(pocket->pocketType, c.kind);
        EXPECT_EQ(Count("sm.pocket"), 1);
    }
}

TEST_F(PocketTest, AlternatingPairsPayByTurnsAndShowTheirKind) {
    // Four balls, each after the last one's pay: the wins in order and the image after each.
    const struct {
        POCKET_TYPE kind;
        int32_t wins[4];
        int shown[4];  // 100: before images, 200: after images
    } cases[] = {
        {K::WIN_5_NEXT_15, {5, 15, 5, 15}, {200, 100, 200, 100}},
        {K::WIN_15_NEXT_5, {15, 5, 15, 5}, {100, 200, 100, 200}},
        {K::WIN_5_NEXT_20, {5, 20, 5, 20}, {200, 100, 200, 100}},
        {K::WIN_20_NEXT_OPEN, {20, 0, 20, 0}, {200, 100, 200, 100}},
        {K::WIN_15_NEXT_OPEN, {15, 0, 15, 0}, {200, 100, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(PocketTypeName(c.kind)));
        TearDown();
        SetUp();
        Build(c.kind);
        int32_t total = 0;
        for (int i = 0; i < 4; ++i) {
            Hit();
            // Checked before any step, so the image has to change with the hit itself and not with
            // the pay a second later.
            EXPECT_EQ(Shown(0), c.shown[i]) << "ball " << i;
            Seconds(1.1);
            total += c.wins[i];
            EXPECT_EQ(Won(), total) << "ball " << i;
        }
        // Four hits are two full turns of the pair.
        EXPECT_EQ(pocket->pocketType, c.kind);  // back where it began
    }
}

TEST_F(PocketTest, TheTwentyOfFiveNextTwentyArrivesAtOnce) {
    Build(K::WIN_5_NEXT_20);
    Hit();
    Steps(1);
    EXPECT_EQ(Won(), 0);  // the five waits a second
    Seconds(1.1);
    EXPECT_EQ(Won(), 5);
    Hit();
    EXPECT_EQ(Won(), 25);  // no wait
    EXPECT_EQ(pocket->pocketType, K::WIN_5_NEXT_20);
}

TEST_F(PocketTest, ABallRightBehindMeetsTheNewKind) {
    // The kind turns at the hit, not at the pay. The first ball pays 15 at 1.0 s; the second, at
    // 0.5 s, already meets WIN_5_NEXT_15 and pays 5 at 1.5 s. The checks at 1.1 and 1.6 s fall
    // just after each.
    Build(K::WIN_15_NEXT_5);
    Hit();
    Seconds(0.5);
    Hit();
    Seconds(0.6);
    EXPECT_EQ(Won(), 15);
    Seconds(0.5);
    EXPECT_EQ(Won(), 20);
}

TEST_F(PocketTest, FiveNextOpenPaysOpensThenPaysAgainAndTheGatesStayOpen) {
    Build(K::WIN_5_NEXT_OPEN);
    Hit();
    Seconds(1.1);
    EXPECT_EQ(Won(), 5);
    EXPECT_TRUE(GatesShut());
    Hit();
    // The pocket is back at its paying kind at once, while the gates have yet to swing.
    EXPECT_EQ(pocket->pocketType, K::WIN_5_NEXT_OPEN);
    Seconds(1.1);
    EXPECT_EQ(Won(), 5);
    EXPECT_TRUE(GatesOpen());
    Hit();
    Seconds(1.1);
    EXPECT_EQ(Won(), 10);
    Seconds(5.0);
    EXPECT_TRUE(GatesOpen());
}

TEST_F(PocketTest, GatesSwingOpenInTwentyStepsAndAreLeftAloneWhenOpen) {
    Build(K::OPEN);
    Hit();
    EXPECT_NEAR(Gate(0), 0.0f, 1e-3f);  // t = 0 is applied at once, then one value a step
    // The value at the hit and 19 steps make the twenty; after 18 the gate is still over half a
    // degree from its end.
    Steps(18);
    EXPECT_FALSE(GatesOpen());
    Steps(1);
    EXPECT_TRUE(GatesOpen());
    // Half-way closed by hand: the next opening moves it (it is not standing open).
    pocket->actionObject[1]->SetLocalEulerAngles(eng::vec3(-20.0f, 0.0f, 0.0f));
    Hit();
    Steps(25);
    EXPECT_TRUE(GatesOpen());
    // Standing open: another opening leaves it where it is.
    pocket->actionObject[0]->SetLocalEulerAngles(eng::vec3(-35.0f, 0.0f, 0.0f));
    Hit();
    Steps(25);
    // -35 degrees counts as standing open although GatesOpen would refuse it, while the -20 above
    // did not. A swing would have left 320.25 here.
    EXPECT_NEAR(Gate(0), 325.0f, 1e-2f);
    EXPECT_EQ(Won(), 0);
}

TEST_F(PocketTest, ClosingShutGatesSwingsThemFromFortyDegreesOnce) {
    Build(K::CLOSE);
    Hit();
    // The swing starts from 40 degrees open wherever the gate stood, so a shut gate jumps to 320
    // at the hit and then closes.
    EXPECT_NEAR(Gate(0), 320.0f, 1e-2f);
    Steps(1);
    EXPECT_GT(Gate(0), 320.0f);
    Steps(18);
    EXPECT_TRUE(GatesShut());
    EXPECT_NEAR(Gate(0), 359.75f, 0.05f);
}

TEST_F(PocketTest, OpenNextCloseTogglesTheGates) {
    Build(K::OPEN_NEXT_CLOSE);
    Hit();
    Steps(25);
    EXPECT_TRUE(GatesOpen());
    EXPECT_EQ(pocket->pocketType, K::CLOSE_NEXT_OPEN);
    EXPECT_EQ(Shown(0), 200);
    Hit();
    Steps(25);
    EXPECT_TRUE(GatesShut());
    EXPECT_EQ(pocket->pocketType, K::OPEN_NEXT_CLOSE);
    EXPECT_EQ(Shown(0), 100);
}

TEST_F(PocketTest, AFeverOpensCountsDownFromTwentyNineAndCanBeReset) {
    Build(K::OPEN_FEVER_LIMIT);
    Hit();
    EXPECT_EQ(session.state.smartBall.feverTimer, 29);  // the first second goes at once
    // Display 0 shows the tens and display 1 the units: 102 and 109 read 29.
    EXPECT_EQ(Shown(0), 102);
    EXPECT_EQ(Shown(1), 109);
    Steps(20);
    EXPECT_TRUE(GatesOpen());
    // With the opening's 20 steps this is 10.4 s after the hit. The count was 29 at 0 s and drops
    // by one a second, so it reached 19 at 10 s.
    Seconds(10.0);  // the display shows 19
    EXPECT_EQ(Shown(0), 101);
    EXPECT_EQ(Shown(1), 109);
    Hit();  // back to 30 without opening again
    EXPECT_EQ(session.state.smartBall.feverTimer, 30);
    // The reset keeps the running beat: the next tick, 11 s after the first hit, shows 29.
    Seconds(1.0);
    EXPECT_EQ(Shown(0), 102);
    EXPECT_EQ(Shown(1), 109);
    // Now at 39.4 s: the tick at 39 s left 1, so the gates are still open. The one at 40 s brings
    // 0, and the 1.5 s below leave room for the closing swing.
    Seconds(28.0);
    EXPECT_TRUE(GatesOpen());
    Seconds(1.5);  // 00: the gates shut
    EXPECT_EQ(Shown(0), 100);
    EXPECT_EQ(Shown(1), 100);
    EXPECT_TRUE(GatesShut());
    EXPECT_EQ(session.state.smartBall.feverTimer, 0);
    EXPECT_EQ(Count("sm.fever"), 3);  // start, reset, end
}

TEST_F(PocketTest, ATenSecondFeverHitDuringALongOneCutsItShort) {
    Build(K::OPEN_FEVER_LIMIT);
    Hit();
    Seconds(5.0);
    pocket->pocketType = K::OPEN_FEVER_LIMIT_10;  // as a second, ten-second pocket would
    Hit();
    // The timer is held in the session and a hit overwrites it, even with less time than was left.
    EXPECT_EQ(session.state.smartBall.feverTimer, 10);
    // Ten seconds of counting and about half a second for the gates to swing shut.
    Seconds(10.5);
    EXPECT_TRUE(GatesShut());
}

TEST_F(PocketTest, ANonePocketOnlySounds) {
    Build(K::NONE);
    Hit();
    Seconds(2.0);
    EXPECT_EQ(Won(), 0);
    EXPECT_EQ(pocket->pocketType, K::NONE);
    EXPECT_TRUE(GatesShut());
    // No image was ever put on the display, so its texture still has the default id.
    EXPECT_EQ(Shown(0), 0);
    EXPECT_EQ(Count("sm.pocket"), 1);
}

TEST(PocketKinds, PairsNamesAndPays) {
    // The kind on the left is the one IsFirstOfPair accepts.
    const std::pair<K, K> pairs[] = {{K::WIN_5_NEXT_15, K::WIN_15_NEXT_5},     {K::WIN_5_NEXT_OPEN, K::OPEN_NEXT_5},
                                     {K::WIN_15_NEXT_OPEN, K::OPEN_NEXT_15},   {K::WIN_5_NEXT_20, K::WIN_20_NEXT_5},
                                     {K::WIN_20_NEXT_OPEN, K::OPEN_NEXT_20},   {K::OPEN_NEXT_CLOSE, K::CLOSE_NEXT_OPEN}};
    int alternating = 0;
    for (int i = 0; i < POCKET_TYPE_COUNT; ++i) {
        const K kind = static_cast<K>(i);
        EXPECT_EQ(PocketTypeFromName(PocketTypeName(kind)), kind);
        if (PocketPartner(kind)) {
            ++alternating;
            EXPECT_EQ(PocketPartner(*PocketPartner(kind)), kind);
        }
    }
    // Six pairs of two. A new pair changes this count, and belongs in the list above as well.
    EXPECT_EQ(alternating, 12);
    for (const auto& [first, second] : pairs) {
        EXPECT_EQ(PocketPartner(first), second);
        EXPECT_TRUE(IsFirstOfPair(first));
        EXPECT_FALSE(IsFirstOfPair(second));
    }
    // Only the present turn pays: WIN_20_NEXT_5 gives 20, and OPEN_NEXT_20 nothing until it has
    // turned.
    EXPECT_EQ(PocketPays(K::WIN_20_NEXT_5), 20);
    EXPECT_EQ(PocketPays(K::OPEN_NEXT_20), 0);
    // A value outside the enum pays nothing.
    EXPECT_EQ(PocketPays(static_cast<K>(99)), 0);
    EXPECT_FALSE(PocketTypeFromName("WIN_7"));
    EXPECT_EQ(FeverLimitSeconds(K::OPEN_FEVER_LIMIT), 30);
    EXPECT_EQ(FeverLimitSeconds(K::OPEN_FEVER_LIMIT_10), 10);
}

}  // namespace
}  // namespace game::testing
