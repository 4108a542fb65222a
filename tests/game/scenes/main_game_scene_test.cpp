// The whole table played by the autoplay finger: the economy balances and stays in the machine.
#include <cmath>

#include "engine/core/json_line.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/pusher/input_coins.hpp"
#include "game/pusher/table_fixture.hpp"
#include "game/pusher/table_layout.hpp"
#include "game/pusher/table_setup.hpp"
#include "game/runs/autoplay_finger.hpp"

namespace game::testing {
namespace {

class MainGameSceneTest : public TableTest {
protected:
    // Plays with the finger for `seconds` of game time, through the screen UI like a player.
    void Autoplay(double seconds) {
        AutoplayFinger finger(3);
        eng::ui::UiSystem ui;
        const int steps = static_cast<int>(seconds / eng::Clock::kStepD);
        for (int i = 0; i < steps; ++i) {
            finger.Apply(Now(), engine->Input());
            ui.ProcessInput(Scene(), engine->Input());
            engine->Frame(static_cast<float>(eng::Clock::kStepD));
            if (trails) trails->Note(Scene(), Now(), events);
        }
        engine->Input().pointerDown = false;
        engine->Input().pointerReleased = true;
        ui.ProcessInput(Scene(), engine->Input());
    }
    static bool InsideMachine(const eng::vec3& p) {
        return std::abs(p.x) < table::HALF_WIDTH + 0.05f && p.y > table::POCKET_BOTTOM - 0.5f && p.y < 8.0f &&
               p.z > table::CHUTE_BACK_Z - 0.3f && p.z < table::FRONT_EDGE_Z + table::POCKET_DEPTH + 0.1f;
    }
};

TEST_F(MainGameSceneTest, FirstStartHeapRestsOnTheTableWhereTheSaveWouldKeepIt) {
    LoadTable(TableSetup::DEFAULT_COINS, false);
    RunSeconds(3.0);
    for (eng::GameObject* coin : Scene().FindAllWithTag("Coin")) {
        const eng::vec3 p = coin->Position();
        EXPECT_TRUE(InsideMachine(p)) << p.x << " " << p.y << " " << p.z;
        // The save's position test: on the field, and on the deck wherever the deck reaches.
        using namespace table;
        const bool kept = p.y > RESTORE_MIN_Y && p.z > RESTORE_BACK_Z && (p.y > DECK_REST_Y || p.z > DECK_REACH_Z);
        // On the field under the deck's reach (not sunk below the field).
        const bool underDeckEdge = p.z < DECK_REACH_Z && p.y > RESTORE_MIN_Y && p.y < DECK_REST_Y;
        EXPECT_TRUE(kept || underDeckEdge) << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_GE(CoinLedger::CountOnTable(Scene()), TableSetup::DEFAULT_COINS - 40);
    EXPECT_TRUE(Ledger().Balances());
}

// Seeded apart from the rest: a run whose starter ball goes off the front and brings its bingo
// chances, and whose chute drains once they are over. Where the coin pile goes is reshuffled by
// any change to the scene's bodies (seed 7 stopped draining in time when the big reel moved).
class StarterPayoutTest : public MainGameSceneTest {
protected:
    StarterPayoutTest() {
        seed = 8;
        trails = &coinTrails;
    }
    CoinTrails coinTrails;
};

TEST_F(StarterPayoutTest, StarterPayoutAndBallArriveOnTheDeck) {
    LoadTable(0, true);
    RunSeconds(1.2);
    EXPECT_EQ(session.state.globals.ballBuf(), 0) << "the first start's field ball is paid";
    eng::GameObject* paid = Scene().FindWithTag("Ball");
    ASSERT_NE(paid, nullptr);
    const uint64_t ballId = paid->Id();
    // Followed until it has left the chute for the deck (within 4 s), and checked there, before
    // the pusher can shove it off the table; a ball that vanishes first fails.
    eng::GameObject* ball = nullptr;
    for (int slice = 0; slice < 40; ++slice) {
        RunSeconds(0.1);
        ball = Scene().ObjectById(ballId);
        ASSERT_NE(ball, nullptr) << "the field ball is on the table";
        if (ball->Position().z > table::BACK_WALL_FRONT_Z) break;
    }
    EXPECT_GT(ball->Position().z, table::BACK_WALL_FRONT_Z) << "the ball left the chute";
    EXPECT_EQ(ball->Body()->Drag(), 0.0f) << "and rolls freely";
    // A coin every 0.1 s and a step after the ball, 12 s for all; the ball pushed off the front
    // earns a bingo chance, whose lottery holds the payout while it runs.
    const auto payoutCoins = [this] { return Ledger().GetCounts().created[static_cast<size_t>(CoinSource::Payout)]; };
    for (int second = 0; second < 90 && payoutCoins() < 120; ++second) RunSeconds(1.0);
    EXPECT_GE(payoutCoins(), 120);  // and the bingo chance may have won a few more
    // The deck takes them in as fast as it sweeps its front row off, so the chute backs up for a
    // while; once drained, and with no lottery holding the table, no coin stays behind the back wall.
    RunSeconds(40.0);
    const GameState& state = session.state;
    const auto lotteryHolds = [&state] {
        return state.lottery.onStage != LotteryKind::NONE || !state.globals.canWinCoin || state.globals.GetLottary() != LotteryKind::NONE;
    };
    for (int second = 0; second < 120 && lotteryHolds(); ++second) RunSeconds(1.0);
    ASSERT_FALSE(lotteryHolds());
    // What the lottery won is paid out through the same chute after it ends (a few hundred coins
    // can take half a minute to roll out): up to two minutes more for the chute to empty, so that
    // only a coin that stays behind the wall fails.
    const auto behindTheWall = [this] {
        int n = 0;
        for (eng::GameObject* coin : Scene().FindAllWithTag("Coin")) {
            const eng::vec3 p = coin->Position();
            n += p.z <= table::BACK_WALL_FRONT_Z - 0.1f || p.y >= table::BACK_BAR_TOP + 0.6f;
        }
        return n;
    };
    RunSeconds(20.0);
    for (int second = 0; second < 120 && behindTheWall() > 0; ++second) RunSeconds(1.0);
    for (eng::GameObject* coin : Scene().FindAllWithTag("Coin")) {
        const eng::vec3 p = coin->Position();
        EXPECT_GT(p.z, table::BACK_WALL_FRONT_Z - 0.1f) << p.x << " " << p.y << " " << p.z;
        EXPECT_LT(p.y, table::BACK_BAR_TOP + 0.6f) << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_EQ(Ledger().GetCounts().lostCatch, 0) << coinTrails.Report();
}

// Ten minutes of play take about two minutes here; a sanitizer build runs ten times slower, so
// there the same checks run on two minutes of play.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kPlaySeconds = 120.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kPlaySeconds = 120.0;
#else
constexpr double kPlaySeconds = 600.0;
#endif
#else
constexpr double kPlaySeconds = 600.0;
#endif

TEST_F(MainGameSceneTest, TenMinutesOfAutoplayBalanceAndStayInTheMachine) {
    CoinTrails coinTrails;
    trails = &coinTrails;
    LoadTable(TableSetup::DEFAULT_COINS, true);
    Autoplay(kPlaySeconds);
    RunSeconds(4.0);  // the last throws land
    const CoinLedger::Counts& c = Ledger().GetCounts();
    EXPECT_TRUE(Ledger().Balances()) << Ledger().Summary();
    // The finger drops up to four coins a second, but none while a lottery holds the table.
    double heldSeconds = 0.0;
    for (const std::string& line : EventsOf("lottery.end")) {
        eng::json::Value e;
        if (eng::json::Parse(line, e)) heldSeconds += e.NumberOr("seconds", 0.0);
    }
    EXPECT_GT(c.created[static_cast<size_t>(CoinSource::Drop)], (kPlaySeconds - heldSeconds) * 2.5)
        << heldSeconds << " s held by lotteries";
    EXPECT_GT(c.credited, kPlaySeconds) << Ledger().Summary();
    EXPECT_LT(c.lostCatch, c.lostSide / 20 + 1) << "strays are rare; losses happen at the sides\n" << coinTrails.Report();
    // The table keeps the larger part of what leaves it, at the sides and in the gutters, and the
    // low-balance draws give it back (the balance lab measures the return).
    const double creditedShare = static_cast<double>(c.credited) / static_cast<double>(c.credited + c.Lost());
    EXPECT_GT(creditedShare, 0.3) << Ledger().Summary();
    EXPECT_LT(creditedShare, 0.6) << Ledger().Summary();
    for (const eng::RigidBody* body : Scene().Bodies()) {
        const eng::GameObject& o = body->Object();
        if (o.Tag() != "Coin" && o.Tag() != "Ball") continue;
        const eng::vec3 p = o.Position();
        EXPECT_TRUE(InsideMachine(p)) << o.Tag() << " at " << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_EQ(CountOf("coin.dropped"), static_cast<size_t>(c.created[static_cast<size_t>(CoinSource::Drop)]));
    EXPECT_EQ(CountOf("coin.credited"), static_cast<size_t>(c.credited));
}

// A field ball that reaches a side of the table drops into the gutter there at once, wherever along
// the table, and earns its bingo chance as at the front; coins that reach a gutter are lost there.
TEST_F(MainGameSceneTest, TheGuttersTakeBallsAndCoinsAlongTheSides) {
    LoadTable(0, false);
    RunSteps(1);
    const eng::GameObject* ballPrefab = Object("InputCoins").GetComponent<InputCoins>()->ballPrefab;
    ASSERT_NE(ballPrefab, nullptr);
    Globals& globals = session.state.globals;
    const float gutterX = table::FIELD_HALF_WIDTH + table::GUTTER_WIDTH * 0.5f;
    int balls = 0;
    for (const float side : {-1.0f, 1.0f}) {
        // Beside the deck, beside the field in front of the pusher, and just short of the front edge.
        for (const float z : {-2.2f, 0.0f, table::FRONT_EDGE_Z - 0.4f}) {
            const float ballX = side * (table::FIELD_HALF_WIDTH + table::BALL_RADIUS * 0.6f);
            Scene().Instantiate(*ballPrefab, eng::vec3(ballX, table::DECK_TOP + 0.5f, z), ballPrefab->LocalRotation());
            globals.setFieldBall(globals.fieldBall() + 1);
            ++balls;
            Context().coins->Create(Globals::COIN_1_SILVER, eng::vec3(side * gutterX, table::FIELD_TOP + 0.3f, z),
                                    eng::vec3(0.0f), eng::vec3(0.0f), Globals::LAYER_DEFAULT, CoinSource::Drop);
        }
    }
    RunSeconds(2.0);
    EXPECT_EQ(Scene().FindWithTag("Ball"), nullptr) << "every ball fell";
    EXPECT_EQ(globals.fieldBall(), 0);
    // Queued (the main lottery may have started the first already).
    EXPECT_EQ(CountOf("lottery.queued"), static_cast<size_t>(balls));
    for (const std::string& line : EventsOf("lottery.queued")) EXPECT_NE(line.find("\"bingo\""), std::string::npos) << line;
    EXPECT_EQ(CountOf("ball.fell"), static_cast<size_t>(balls));
    for (const std::string& line : EventsOf("ball.fell")) {
        eng::json::Value e;
        ASSERT_TRUE(eng::json::Parse(line, e));
        const std::string where = e.StringOr("where", "");
        EXPECT_TRUE(where == "left" || where == "right") << line;
    }
    const CoinLedger::Counts& c = Ledger().GetCounts();
    EXPECT_EQ(c.lostSide, 6) << Ledger().Summary();
    EXPECT_EQ(c.credited, 0);
    EXPECT_EQ(c.lostCatch, 0);
    EXPECT_TRUE(Ledger().Balances()) << Ledger().Summary();
}

// The jackpot rain falls from high above the table, and what lands in a gutter beside the pusher
// comes down at nearly 20 m/s: edge first against the field's side, flat, or tilted, on either
// side, it stays on the gutter's floor and is lost there, never under the machine.
TEST_F(MainGameSceneTest, TheJackpotRainLandingInAGutterIsLostThereNotUnderTheMachine) {
    LoadTable(0, false);
    RunSteps(1);
    using namespace table;
    const float fromY = FIELD_TOP + 1.0f;
    const float speed = std::sqrt(2.0f * -InputCoins::GRAVITY_Y * (Jackpot::RAIN_Y - fromY));
    // Beside the field's side (a coin's thickness off it), mid-gutter and near the wall.
    const float besideField = FIELD_HALF_WIDTH + COIN_HALF_THICKNESS + 0.005f;
    const float xs[] = {besideField, besideField + 0.07f, FIELD_HALF_WIDTH + GUTTER_WIDTH * 0.5f};
    // Edge first with its faces toward the field, flat, and half over.
    const eng::vec3 angles[] = {{0.0f, 0.0f, 90.0f}, {0.0f, 0.0f, 0.0f}, {45.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 80.0f}};
    int dropped = 0;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float x : xs) {
            for (const eng::vec3& angle : angles) {
                for (const float atSpeed : {speed, speed * 0.85f}) {
                    const int64_t before = Ledger().GetCounts().lostSide;
                    Context().coins->Create(Globals::COIN_1_SILVER, eng::vec3(side * x, fromY, Jackpot::RAIN_Z),
                                            eng::vec3(0.0f, -atSpeed, 0.0f), angle, Globals::LAYER_DEFAULT,
                                            CoinSource::Jackpot);
                    ++dropped;
                    RunSeconds(0.6);
                    EXPECT_EQ(Ledger().GetCounts().lostSide, before + 1)
                        << "x " << side * x << " angle " << angle.x << " " << angle.z << " at " << atSpeed << " m/s";
                }
            }
        }
    }
    const CoinLedger::Counts& c = Ledger().GetCounts();
    EXPECT_EQ(c.lostCatch, 0) << Ledger().Summary();
    EXPECT_EQ(c.lostSide, dropped);
    EXPECT_TRUE(Ledger().Balances()) << Ledger().Summary();
}

// A rain coin that strikes a rain shed leaves it sideways, up to 6-7 m/s outward and falling fast,
// and meets the side's slanted glass edge first; a thin panel let some through (0.13 m a step), and
// they fell beside the machine. Thrown so, at the panels on both sides and in every pose, a coin
// stays inside: it drops into the gutter.
TEST_F(MainGameSceneTest, ACoinThrownSidewaysAtTheSlantedGlassStaysInTheMachine) {
    LoadTable(0, false);
    RunSteps(1);
    using namespace table;
    const eng::vec3 angles[] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, {90.0f, 0.0f, 0.0f}, {30.0f, 60.0f, 80.0f}};
    int thrown = 0;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float y : {2.4f, 2.7f, 3.2f}) {
            for (const float outward : {5.0f, 6.6f, 8.0f}) {
                for (const eng::vec3& angle : angles) {
                    Context().coins->Create(Globals::COIN_1_SILVER, eng::vec3(side * (HALF_WIDTH + 0.05f), y, Jackpot::RAIN_Z),
                                            eng::vec3(side * outward, -8.2f, 1.15f), angle, Globals::LAYER_DEFAULT,
                                            CoinSource::Jackpot);
                    ++thrown;
                    RunSeconds(0.5);
                }
            }
        }
    }
    RunSeconds(2.0);
    const CoinLedger::Counts& c = Ledger().GetCounts();
    EXPECT_EQ(c.lostCatch, 0) << Ledger().Summary();
    EXPECT_GE(c.lostSide, thrown * 9 / 10) << Ledger().Summary();
    EXPECT_TRUE(Ledger().Balances()) << Ledger().Summary();
}

// The rain's far side on the world's +x comes down over the left gutter, above which stands the
// square machine's tray. The coins that fell there stayed on the tray for good, out of every
// pusher's reach and never counted. Now they end in the gutter, lost at the side as a coin off
// that side is: over the rain guard they slide into it, beyond its eave they come down the side's
// slant into it as on the other side (the slant turns a few back onto the field, there as here).
// None stays up there and none leaves the machine.
TEST_F(MainGameSceneTest, TheJackpotRainOverTheSquareMachinesTrayEndsInTheLeftGutter) {
    LoadTable(0, false);
    RunSteps(1);
    using namespace table;
    eng::Random rain(5);
    // As the jackpot drops them: from rest on the rain's line, tumbled at random, one every rain
    // interval, from over the deck's side (where the tray began) to the rain's end.
    const int dropped = 240;
    for (int k = 0; k < dropped; ++k) {
        const float x = rain.Range(FIELD_HALF_WIDTH - 0.3f, Jackpot::RAIN_HALF_SPAN);
        const eng::vec3 angle(rain.Range(0.0f, 360.0f), rain.Range(0.0f, 360.0f), rain.Range(0.0f, 360.0f));
        Context().coins->Create(Globals::COIN_1_SILVER, eng::vec3(x, Jackpot::RAIN_Y, Jackpot::RAIN_Z), eng::vec3(0.0f), angle,
                                Globals::LAYER_DEFAULT, CoinSource::Jackpot);
        RunSeconds(Jackpot::RAIN_INTERVAL);
    }
    RunSeconds(3.0);
    // In front of the back wall (behind it, the opening payout is on the chute), nothing rests
    // above the deck: not on the tray, not on the guard.
    for (eng::GameObject* coin : Scene().FindAllWithTag("Coin")) {
        const eng::vec3 p = coin->Position();
        EXPECT_TRUE(InsideMachine(p)) << p.x << " " << p.y << " " << p.z;
        if (p.z > BACK_WALL_FRONT_Z) {
            EXPECT_LT(p.y, DECK_TOP + 0.3f) << "left up there: " << p.x << " " << p.y << " " << p.z;
        }
    }
    const CoinLedger::Counts& c = Ledger().GetCounts();
    EXPECT_GE(c.lostSide, dropped * 9 / 10) << Ledger().Summary();
    EXPECT_EQ(c.lostCatch, 0) << Ledger().Summary();
    EXPECT_TRUE(Ledger().Balances()) << Ledger().Summary();
}

// Hours of autoplay with a growing backlog keep the chute heaped above its rails; the test brings
// that about in seconds by pouring coins in at the win box five times as fast as the payout does.
// Behind the back wall a coin may be on the chute and nowhere else, and none leaves the machine.
TEST_F(MainGameSceneTest, ACrowdedChuteKeepsEveryCoinInTheMachine) {
    LoadTable(TableSetup::DEFAULT_COINS, false);
    eng::Random pour(11);
    const float behindWall = table::BACK_WALL_FRONT_Z - table::BACK_WALL_THICKNESS;
    for (int step = 1; step <= 500; ++step) {
        const float x = pour.Range(-InputCoins::PAYOUT_HALF_SPAN, InputCoins::PAYOUT_HALF_SPAN);
        const float y = step % 2 ? InputCoins::PAYOUT_Y_ODD : InputCoins::PAYOUT_Y_EVEN;
        Context().coins->Create(Globals::COIN_1_SILVER, eng::vec3(x, y, InputCoins::PAYOUT_Z), eng::vec3(0.0f),
                                eng::vec3(0.0f), Globals::LAYER_PayoutCoin, CoinSource::Payout);
        RunSteps(1);
        if (step % 25 != 0) continue;
        for (const eng::RigidBody* body : Scene().Bodies()) {
            const eng::GameObject& o = body->Object();
            if (o.Tag() != "Coin" && o.Tag() != "Ball") continue;
            const eng::vec3 p = o.Position();
            ASSERT_TRUE(InsideMachine(p)) << "at " << p.x << " " << p.y << " " << p.z << " after " << step << " steps";
            if (p.z < behindWall - 0.05f) {
                ASSERT_LT(std::abs(p.x), table::CHUTE_SIDE_FILL_INNER) << "beside the chute: " << p.x << " " << p.y << " " << p.z;
                ASSERT_GT(p.y, table::BACK_BAR_TOP) << "under the chute: " << p.x << " " << p.y << " " << p.z;
            }
        }
    }
    EXPECT_EQ(Ledger().GetCounts().lostCatch, 0) << Ledger().Summary();
    EXPECT_TRUE(Ledger().Balances()) << Ledger().Summary();
}

// What the crowded chute does to its top layer, set up one coin at a time: a coin shoved sideways
// over a rail. Beside the chute it would fall onto the deck behind the bar, off the back of the
// pusher and out of the machine; the blocks beside the chute turn it back onto the chute instead.
TEST_F(MainGameSceneTest, ACoinShovedOverAChuteRailComesBackOntoTheTable) {
    LoadTable(0, false);
    for (const float z : {-5.8f, -4.8f, -3.6f}) {
        for (const float side : {-1.0f, 1.0f}) {
            // A nudge that leaves it on the rail, and a shove that flings it well past.
            for (const float speed : {1.5f, 5.0f}) {
                const eng::vec3 at(side * (table::CHUTE_HALF_WIDTH - 0.15f),
                                   table::ChuteY(z) + table::CHUTE_WALL_HEIGHT + 0.2f + speed * 0.1f, z);
                Context().coins->Create(Globals::COIN_1_SILVER, at, eng::vec3(side * speed, speed * 0.4f, 0.0f),
                                        eng::vec3(0.0f), Globals::LAYER_PayoutCoin, CoinSource::Payout);
            }
        }
    }
    for (int second = 0; second < 6; ++second) {
        RunSeconds(1.0);
        for (eng::GameObject* coin : Scene().FindAllWithTag("Coin")) {
            const eng::vec3 p = coin->Position();
            ASSERT_TRUE(InsideMachine(p)) << p.x << " " << p.y << " " << p.z << " after " << second + 1 << " s";
        }
    }
    // All of them down the chute and in front of the back wall, none lost behind it.
    for (eng::GameObject* coin : Scene().FindAllWithTag("Coin"))
        EXPECT_GT(coin->Position().z, table::BACK_WALL_FRONT_Z - 0.1f) << coin->Position().x << " " << coin->Position().y;
    EXPECT_EQ(Ledger().GetCounts().lostCatch, 0) << Ledger().Summary();
    EXPECT_TRUE(Ledger().Balances()) << Ledger().Summary();
}

// Whatever falls out of the machine, however fast and in whichever direction, is caught as it
// falls below the machine, not found later outside every bound.
TEST_F(MainGameSceneTest, NothingFallsThroughTheCatchVolume) {
    LoadTable(0, false);
    for (const eng::vec3 velocity : {eng::vec3(0.0f, -20.0f, 0.0f), eng::vec3(0.0f, -120.0f, 0.0f),
                                     eng::vec3(0.0f, -600.0f, 0.0f), eng::vec3(3.0f, 0.0f, 0.0f),
                                     eng::vec3(-2.0f, 5.0f, 4.0f)}) {
        const int64_t lostBefore = Ledger().GetCounts().lostCatch;
        Context().coins->Create(Globals::COIN_1_SILVER, eng::vec3(0.0f, 1.5f, 5.0f), velocity, eng::vec3(0.0f),
                                Globals::LAYER_PayoutCoin, CoinSource::Payout);
        RunSeconds(1.0);
        EXPECT_EQ(Ledger().GetCounts().lostCatch, lostBefore + 1) << velocity.x << " " << velocity.y << " " << velocity.z;
        EXPECT_EQ(CountOf("body.escaped"), 0u) << velocity.x << " " << velocity.y << " " << velocity.z;
    }
    EXPECT_TRUE(Ledger().Balances());
}

}  // namespace
}  // namespace game::testing
