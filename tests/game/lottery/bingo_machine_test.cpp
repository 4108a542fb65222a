// The bingo chance machine on a scene of its own: its ball, wheel and pockets, balls dropped as the
// lab drops them, and both programmes started and awaited from code as the main lottery does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/bingo.hpp"
#include "game/lab/bingo_lab.hpp"
#include "game/lottery/bingo_chance_lottery.hpp"
#include "game/lottery/bingo_chance_pocket.hpp"
#include "game/lottery/bingo_chance_wheel.hpp"
#include "game/lottery/bingo_machine_desc.hpp"
#include "game/lottery/bingo_machine_layout.hpp"
#include "game/lottery/lot_ball.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/scenes/bingo_objects.hpp"
#include "game/state/bingo_chance_state.hpp"
#include "game/state/globals.hpp"
#include "tests/game/lottery/bingo_fixture.hpp"

namespace game {
namespace {

namespace bm = bingo_machine;
using D = BINGO_DIVIDEND;
using State = BingoChanceState;

// The bound the machine is built to: every ball at rest in its pocket this soon after its drop.
constexpr double kRestBound = 16.0;

class BingoMachineTest : public testing::BingoSceneTest {};

TEST_F(BingoMachineTest, TheTurningWheelAloneTouchesNoPocket) {
    Load("Machine", [](eng::Scene& scene) { machine::BuildMachine(scene, bm::BingoChanceMachineDesc()); });
    eng::GameObject* wheel = harness.GetScene().Find(bm::WHEEL_PART);
    ASSERT_NE(wheel, nullptr);
    harness.RunSteps(1);
    const float start = wheel->GetComponent<BingoChanceWheel>()->angle;
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 360.0f);
    harness.RunSteps(360);  // half a turn
    EXPECT_NEAR(wheel->GetComponent<BingoChanceWheel>()->angle, eng::WrapDegrees(start + 180.0f), 0.01f);
    harness.RunSteps(360);  // and the other half
    EXPECT_FALSE(lot().isNext);
    EXPECT_EQ(lot().hitPocket, -1);
    const float angle = wheel->GetComponent<BingoChanceWheel>()->angle;
    EXPECT_NEAR(angle, start, 0.01f) << "a whole turn, kept within [0, 360)";
    // The body follows the angle: its rotation is the turn about y by that angle.
    const eng::quat expected = eng::QuatFromEuler(eng::vec3(0.0f, angle, 0.0f));
    EXPECT_NEAR(std::fabs(glm::dot(wheel->Rotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(BingoMachineTest, DroppedBallsEachRestInExactlyOnePocket) {
    const lab::BingoBallsReport report = lab::DropBingoBalls(24, 5);
    EXPECT_EQ(report.Faults(), 0);
    int total = 0;
    for (int c : report.counts) total += c;
    EXPECT_EQ(total, 24);
    EXPECT_LE(report.atRest.max, kRestBound);
    // The ball runs round the bowl before it comes down: no pocket in the first seconds.
    EXPECT_GT(report.firstEntry.min, 5.0);
}

// The ball's own rules, on a free ball without gravity.
class LotBallTest : public testing::BingoSceneTest {
protected:
    void SetUp() override {
        BingoSceneTest::SetUp();
        harness.GetEngine().SetGravity(eng::vec3(0.0f));
        Load("Ball", [this](eng::Scene& scene) {
            ball = &scene.CreateObject("Ball");
            ball->SetPosition(eng::vec3(0.0f, 5.0f, 0.0f));
            eng::phys::BodyDesc d;
            d.shape = eng::phys::Shape::MakeSphere(0.2f);
            ball->AddComponent<eng::RigidBody>(d);
            lot = &ball->AddComponent<LotBall>();
            lot->spawnPoint = bm::SPAWN_POINT;
        });
        harness.RunSteps(1);
    }
    eng::RigidBody& Body() { return *ball->Body(); }
    eng::GameObject* ball = nullptr;
    LotBall* lot = nullptr;
};

TEST_F(LotBallTest, PushesItsHorizontalSpeedOnlyWhileSlowerThanItsSize) {
    struct Case {
        float size;
        eng::vec3 v;
        eng::vec3 after;
    };
    const Case cases[] = {
        {3.0f, {1.0f, 0.5f, -2.0f}, {1.1f, 0.5f, -2.2f}},  // slow: x and z grow by 10 %, y kept
        {3.0f, {3.0f, 0.0f, 0.0f}, {3.3f, 0.0f, 0.0f}},    // exactly at the size still counts
        {2.0f, {3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},    // fast: left alone
        {0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        lot->size = c.size;
        Body().SetVelocity(c.v);
        harness.RunSteps(1);
        const eng::vec3 v = Body().Velocity();
        EXPECT_NEAR(v.x, c.after.x, 1e-3f);
        EXPECT_NEAR(v.y, c.after.y, 1e-3f);
        EXPECT_NEAR(v.z, c.after.z, 1e-3f);
        ball->SetPosition(eng::vec3(0.0f, 5.0f, 0.0f));
    }
}

TEST_F(LotBallTest, SizeDecaysToNothingInTwelveSecondsAndStaysThere) {
    lot->size = LotBall::START_SIZE;
    harness.RunSteps(300);
    EXPECT_NEAR(lot->size, 1.5f, 0.01f);
    harness.RunSteps(302);
    EXPECT_EQ(lot->size, 0.0f);
    harness.RunSteps(50);
    EXPECT_EQ(lot->size, 0.0f);
}

TEST_F(LotBallTest, ABallBelowTheFloorGoesBackToTheSpawnPointAtRest) {
    ball->SetPosition(eng::vec3(1.0f, -0.5f, 2.0f));
    Body().SetVelocity(eng::vec3(0.0f, -3.0f, 1.0f));
    harness.RunSteps(2);
    EXPECT_NEAR(glm::length(ball->Position() - bm::SPAWN_POINT), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(Body().Velocity()), 0.0f, 1e-3f);
}

TEST_F(LotBallTest, ABallFlickedOutOfItsRoomGoesBackToTheSpawnPointAtRest) {
    lot->roomMin = eng::vec3(-3.0f, 0.0f, -3.0f);
    lot->roomMax = eng::vec3(3.0f, 1e9f, 3.0f);
    // Anywhere in the room, however high, it stays where it is.
    for (const eng::vec3 inside : {eng::vec3(2.9f, 5.0f, -2.9f), eng::vec3(0.0f, 50.0f, 0.0f)}) {
        ball->SetPosition(inside);
        harness.RunSteps(1);
        EXPECT_NEAR(glm::length(ball->Position() - inside), 0.0f, 1e-3f);
    }
    // Past any side, it comes back.
    for (const eng::vec3 outside : {eng::vec3(3.5f, 5.0f, 0.0f), eng::vec3(0.0f, 5.0f, -3.5f), eng::vec3(-3.5f, 1.0f, 0.0f),
                                    eng::vec3(0.0f, 2.0f, 3.5f)}) {
        ball->SetPosition(outside);
        Body().SetVelocity(eng::vec3(2.0f, 0.0f, 0.0f));
        harness.RunSteps(2);
        EXPECT_NEAR(glm::length(ball->Position() - bm::SPAWN_POINT), 0.0f, 1e-3f) << outside.x << " " << outside.z;
        EXPECT_NEAR(glm::length(Body().Velocity()), 0.0f, 1e-3f);
    }
}

TEST_F(BingoMachineTest, TheMachinesBallLivesInARoomThatHoldsTheBowlAndTheChute) {
    // A ball in the bowl or on its way down the chute is in its room; one over the wall is not.
    Load("Machine", [](eng::Scene& scene) { machine::BuildMachine(scene, bm::BingoChanceMachineDesc()); });
    eng::GameObject* ball = harness.GetScene().FindTemplate(bm::BALL_TEMPLATE);
    ASSERT_NE(ball, nullptr);
    const LotBall& lot = *ball->GetComponent<LotBall>();
    const auto inRoom = [&lot](eng::vec3 p) {
        return !glm::any(glm::lessThan(p, lot.roomMin)) && !glm::any(glm::greaterThan(p, lot.roomMax));
    };
    EXPECT_TRUE(inRoom(bm::SPAWN_POINT));
    EXPECT_TRUE(inRoom(bm::CENTER));
    EXPECT_TRUE(inRoom(bm::CENTER + eng::vec3(bm::WALL_RADIUS - bm::BALL_RADIUS, 0.0f, 0.0f)));
    EXPECT_FALSE(inRoom(bm::CENTER + eng::vec3(bm::WALL_RADIUS + 1.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(inRoom(bm::CENTER + eng::vec3(0.0f, 0.0f, bm::WALL_RADIUS + 1.0f)));
}

TEST_F(BingoMachineTest, AnyBodyEnteringAPocketCounts) {
    harness.GetEngine().SetGravity(eng::vec3(0.0f));
    Load("Pocket", [](eng::Scene& scene) {
        eng::GameObject& pocket = scene.CreateObject("Pocket");
        eng::phys::BodyDesc volume;
        volume.type = eng::phys::BodyType::Static;
        volume.isTrigger = true;
        volume.shape = eng::phys::Shape::MakeBox(eng::vec3(0.5f));
        pocket.AddComponent<eng::RigidBody>(volume);
        pocket.AddComponent<BingoChancePocket>().pocketType = 6;
        eng::GameObject& box = scene.CreateObject("NotABall");  // untagged
        box.SetPosition(eng::vec3(0.0f, 3.0f, 0.0f));
        eng::phys::BodyDesc d;
        d.shape = eng::phys::Shape::MakeBox(eng::vec3(0.1f));
        box.AddComponent<eng::RigidBody>(d);
    });
    harness.RunSteps(2);
    EXPECT_FALSE(lot().isNext);
    harness.GetScene().Find("NotABall")->SetPosition(eng::vec3(0.0f));
    harness.RunSteps(2);
    EXPECT_TRUE(lot().isNext);
    EXPECT_EQ(lot().hitPocket, 6);
}

// Both programmes, started and awaited from code on the card and the machine.
class BingoLotteryTest : public testing::BingoSceneTest {
protected:
    void Build(const BingoCard& card) {
        Load("Bingo", [this, card](eng::Scene& scene) {
            made = AddBingoMachine(scene);
            made.card->card = card;
            host = &scene.CreateObject("Host").AddComponent<Host>();
        });
        harness.RunSteps(1);
    }
    // Plays one lottery and runs on until its balls are gone.
    void Play() {
        eng::SequenceHandle run = host->StartSequence(made.machine->PlayLottery());
        for (int step = 0; step < 3000 && !run.IsDone(); ++step) harness.RunSteps(1);
        ASSERT_TRUE(run.IsDone()) << "the lottery did not end within a minute";
        RunSeconds(6.0);
        EXPECT_TRUE(harness.GetScene().FindAllWithTag(Globals::TAG_LOTTERY_BALL).empty()) << "used balls are removed";
    }
    std::vector<int32_t> BallPockets() const {
        std::vector<int32_t> pockets;
        for (const std::string& e : EventsOf("lottery.ball")) {
            const size_t at = e.find("\"pocket\":");
            pockets.push_back(std::atoi(e.c_str() + at + 9));
        }
        return pockets;
    }
    int32_t ShownFace(int pocket) const { return made.machine->FaceOf(pocket); }

    struct Host : eng::ComponentOf<Host> {};
    BingoMachineObjects made;
    Host* host = nullptr;
};

// Every number closed but the free cell's: the first ball opens its number and pays 10.
BingoCard AllClosed() {
    BingoCard card;
    card.number = {1, 2, 3, 4, 0, 5, 6, 7, 8};
    card.dividend = {D::NONE, D::NONE, D::NONE, D::NONE, D::JPC, D::NONE, D::NONE, D::NONE, D::NONE};
    return card;
}

TEST_F(BingoLotteryTest, AClosedNumberOpensWithOneBall) {
    Build(AllClosed());
    Play();
    const std::vector<int32_t> pockets = BallPockets();
    ASSERT_EQ(pockets.size(), 1u);
    const int cell = made.card->card.FindCell(pockets[0]);
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(made.card->card.IsOpen(cell));
    EXPECT_EQ(globals().GetWin(0), 10);
    EXPECT_FALSE(made.card->isShowed);
}

TEST_F(BingoLotteryTest, AnOpenNumberGetsASecondBallOverTheGradeUpFaces) {
    // Everything open (as no dealt card is, but a card can be set so): every pocket finds its
    // number open without JPC, so a second ball always follows. (The grade-up's redraw then
    // replaces the card, whose lines are all complete; the event tells what the grade-up did.)
    BingoCard card;
    card.number = {-1, -2, -3, -4, 0, -5, -6, -7, -8};
    card.dividend = {D::NONE, D::NONE, D::NONE, D::NONE, D::JPC, D::NONE, D::NONE, D::NONE, D::NONE};
    Build(card);
    Play();
    const std::vector<int32_t> pockets = BallPockets();
    ASSERT_EQ(pockets.size(), 2u);
    const std::vector<std::string> grades = EventsOf("bingo.gradeup");
    ASSERT_EQ(grades.size(), 1u);
    const std::string expected = "\"cell\":" + std::to_string(card.FindCell(pockets[0])) +
                                 ",\"from\":0,\"to\":" + std::to_string(static_cast<int>(GradeOfPocket(pockets[1])));
    EXPECT_NE(grades[0].find(expected), std::string::npos) << grades[0];
    EXPECT_EQ(globals().GetWin(0), 0);
    // The second ball waited a random part of one turn of the wheel, and the lottery's end tells
    // both pockets, the wait and what the grade-up made of the cell.
    const BingoChanceLottery::ChanceRecord& drawn = made.machine->LastChance();
    EXPECT_EQ(drawn.firstPocket, pockets[0]);
    EXPECT_EQ(drawn.secondPocket, pockets[1]);
    EXPECT_GE(drawn.waitSteps, 0);
    EXPECT_LT(drawn.waitSteps, BingoChanceLottery::WHEEL_TURN_STEPS);
    const std::vector<std::string> ends = EventsOf("bingo.end");
    ASSERT_EQ(ends.size(), 1u);
    for (const std::string& field :
         {"\"number\":" + std::to_string(pockets[0]), std::string("\"drawn\":\"open_already\""),
          "\"cell\":" + std::to_string(card.FindCell(pockets[0])), "\"gradeUpFirst\":" + std::to_string(pockets[0]),
          "\"gradeUpSecond\":" + std::to_string(pockets[1]), "\"gradeUpWaitSteps\":" + std::to_string(drawn.waitSteps),
          "\"gradeUpTo\":" + std::to_string(static_cast<int>(GradeOfPocket(pockets[1])))})
        EXPECT_NE(ends[0].find(field), std::string::npos) << field << " in " << ends[0];
    // The faces are back to the numbers afterwards.
    for (int pocket = 1; pocket <= 8; ++pocket) EXPECT_EQ(ShownFace(pocket), pocket - 1) << pocket;
}

TEST_F(BingoLotteryTest, TheFirstBallRattlingInItsPocketDoesNotPassForTheSecond) {
    BingoCard card;
    card.number = {-1, -2, -3, -4, 0, -5, -6, -7, -8};
    card.dividend = {D::NONE, D::NONE, D::NONE, D::NONE, D::JPC, D::NONE, D::NONE, D::NONE, D::NONE};
    Build(card);
    made.machine->gradeUpWaitRange = 1;  // the second ball at once, while the first is still there
    eng::SequenceHandle run = host->StartSequence(made.machine->PlayLottery());
    for (int step = 0; step < 1000 && BallPockets().empty(); ++step) harness.RunSteps(1);
    ASSERT_EQ(BallPockets().size(), 1u);
    RunSeconds(1.0);  // the second ball is on its way
    std::vector<eng::GameObject*> balls = harness.GetScene().FindAllWithTag(Globals::TAG_LOTTERY_BALL);
    ASSERT_EQ(balls.size(), 2u);
    // The one down in the pockets is the first; lift it clear of its pocket's volume and drop it back in.
    eng::GameObject* first = balls[0]->Position().y < balls[1]->Position().y ? balls[0] : balls[1];
    const eng::vec3 inPocket = first->Position();
    first->SetPosition(inPocket + eng::vec3(0.0f, 0.5f, 0.0f));
    harness.RunSteps(2);
    first->SetPosition(inPocket);
    first->Body()->SetVelocity(eng::vec3(0.0f));
    RunSeconds(2.0);
    EXPECT_EQ(BallPockets().size(), 1u) << "the grade-up waits for the second ball";
    EXPECT_TRUE(EventsOf("bingo.gradeup").empty());
    for (int step = 0; step < 3000 && !run.IsDone(); ++step) harness.RunSteps(1);
    ASSERT_TRUE(run.IsDone());
    const std::vector<std::string> balls2 = EventsOf("lottery.ball");
    ASSERT_EQ(balls2.size(), 2u);
    const size_t at = balls2[1].find("\"seconds\":");
    EXPECT_GT(std::atof(balls2[1].c_str() + at + 10), 5.0) << "the second ball came down the whole way";
}

TEST_F(BingoLotteryTest, AnOpenJpcNumberGetsNoSecondBall) {
    BingoCard card;
    card.number = {-1, -2, -3, -4, 0, -5, -6, -7, -8};
    card.dividend.fill(D::JPC);
    Build(card);
    Play();
    EXPECT_EQ(BallPockets().size(), 1u);
    EXPECT_EQ(Infos(), (std::vector<int32_t>{7}));
}

TEST(BingoChanceFaces, GradeUpFacesOfferWhatTheCardGrades) {
    for (int pocket = 1; pocket <= 8; ++pocket) {
        const int32_t face = BingoChanceLottery::GRADE_UP_FACES[static_cast<size_t>(pocket - 1)];
        const D offered = face == BingoChanceLottery::FACE_JPC     ? D::JPC
                          : face == BingoChanceLottery::FACE_WIN20 ? D::WIN20
                          : face == BingoChanceLottery::FACE_WIN50 ? D::WIN50
                                                           : D::WIN80;
        EXPECT_EQ(offered, GradeOfPocket(pocket)) << pocket;
    }
}

TEST_F(BingoLotteryTest, TheContinueChancePaysItsPocketAndStepsTheWheel) {
    globals().setSlotMode(Globals::SLOT_MODE_SPECIAL);
    Build(AllClosed());
    Play();
    const std::vector<int32_t> pockets = BallPockets();
    ASSERT_EQ(pockets.size(), 1u);
    const int32_t pocket = pockets[0];
    EXPECT_EQ(globals().slotMode(), Globals::SLOT_MODE_SPECIAL);
    if (pocket == 1 || pocket == 5) {
        EXPECT_EQ(globals().GetLottaryAll(), (Globals::LotteryQueue{LotteryKind::BIG_JPC}));
        EXPECT_EQ(Infos(), (std::vector<int32_t>{24}));
        EXPECT_EQ(lot().continueChancePocket, State::FRESH_WHEEL);
    } else {
        EXPECT_EQ(globals().GetWin(0), 100);
        EXPECT_EQ(Infos(), (std::vector<int32_t>{-100}));
        for (int p = 1; p <= 8; ++p) {
            const int32_t expected = p == pocket ? State::FACE_END : (p == 1 || p == 5 ? State::FACE_BIG_JPC : State::FACE_COIN_150);
            EXPECT_EQ(lot().continueChancePocket[static_cast<size_t>(p - 1)], expected) << p;
            EXPECT_EQ(ShownFace(p), expected) << p;
        }
    }
    // The card is not the continue chance's business.
    EXPECT_EQ(made.card->card.number, AllClosed().number);
}

TEST_F(BingoLotteryTest, AnEndPocketLeavesTheSpecialModeForFeverOrNormal) {
    for (int32_t fever : {0, 5}) {
        SCOPED_TRACE(fever);
        ResetAll();
        events.clear();
        globals().setSlotMode(Globals::SLOT_MODE_SPECIAL);
        globals().setFeverTime(fever);
        lot().continueChancePocket.fill(State::FACE_END);
        Build(AllClosed());
        Play();
        EXPECT_EQ(globals().slotMode(), fever > 0 ? Globals::SLOT_MODE_FEVER : Globals::SLOT_MODE_NORMAL);
        EXPECT_EQ(globals().feverTime(), fever);
        EXPECT_EQ(Infos(), (std::vector<int32_t>{25}));
        EXPECT_EQ(EventsOf("continue.end").size(), 1u);
        EXPECT_EQ(lot().continueChancePocket[0], State::FACE_END);
    }
}

}  // namespace
}  // namespace game
