/*
 * Runs queued lotteries one after another from a single endless sequence, which awaits each
 * lottery to its end before it looks at the queue again. Staging works through shared state:
 * canWinCoin closes the economy, canPusher stops the pusher and onStage tells other components
 * which machine is in view. What the first half of a lottery closes, the second half opens in
 * reverse order, so the two halves must be changed together. Start puts the same flags and the
 * solver setting back to their playable values before the loop begins.
 */
#include "game/lottery/main_lot_manager.hpp"

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/lottery/camera_poses.hpp"
#include "game/media/bgm.hpp"
#include "game/media/music_player.hpp"
#include "game/pusher/pusher.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

// NONE falls through to the table's own music.
int32_t MusicFor(LotteryKind kind) {
    switch (kind) {
        case LotteryKind::BINGO_CHANCE: return BGM::BGM_BINGO_LOTTERY;
        case LotteryKind::SQUARE_JPC: return BGM::BGM_SJPC;
        case LotteryKind::BIG_JPC: return BGM::BGM_BJPC;
        case LotteryKind::NONE: break;
    }
    return BGM::BGM_MAIN;
}

}  // namespace

void MainLotManager::Start() {
    // A lottery cut short by leaving the scene never restored these; the scene starts playable.
    Ctx(*this).state.lottery.onStage = LotteryKind::NONE;
    Ctx(*this).state.globals.canWinCoin = true;
    Ctx(*this).state.pusher.canPusher = true;
    GetEngine().SetSolverIterations(TABLE_SOLVER_ITERATIONS);
    StartSequence(MainLot());
}

eng::Task<> MainLotManager::MainLot() {
    for (;;) {
        // Both conditions are read again at each poll, so a lottery queued during a slot draw or a
        // jackpot simply stays in the queue until a later look finds both over.
        if (!Ctx(*this).state.slot.isSlot && !Ctx(*this).state.jackpot.isJackpot) {
            const LotteryKind head = Ctx(*this).state.globals.GetLottary();
            if (head != LotteryKind::NONE) co_await RunLottery(head);
        }
        co_await eng::WaitSeconds(POLL_SECONDS);
    }
}

// The result is null for NONE and for a machine that was not wired in the scene; the caller has to
// test it.
LotteryMachine* MainLotManager::MachineFor(LotteryKind kind) const {
    switch (kind) {
        case LotteryKind::BINGO_CHANCE: return lot01Scpt;
        case LotteryKind::SQUARE_JPC: return lot02Scpt;
        case LotteryKind::BIG_JPC: return lot03Scpt;
        case LotteryKind::NONE: break;
    }
    return nullptr;
}

// Once the head is taken, the steps depend on their order: the entry leaves the queue before the
// first wait, and the table is frozen only after the flight out and thawed before the flight home.
eng::Task<> MainLotManager::RunLottery(LotteryKind kind) {
    Globals& globals = Ctx(*this).state.globals;
    // All in the frame the lottery is taken: the bingo wheel's faces depend on the slot mode now.
    if (kind == LotteryKind::BINGO_CHANCE && lot01Scpt) lot01Scpt->PrepareLottery();
    globals.canWinCoin = false;
    // Read before the removal, so the logged queue length includes the lottery that is starting: 1
    // means nothing else waits.
    const size_t waiting = globals.GetLottaryAll().size();
    globals.DeleteLottary();
    // Both jackpot chances reset the square board: a big chance can award a square one.
    if ((kind == LotteryKind::SQUARE_JPC || kind == LotteryKind::BIG_JPC) && lot02Scpt) lot02Scpt->PrepareLottery();
    Ctx(*this).music.PlayBGM(MusicFor(kind));
    if (goalObj) goalObj->SetActive(false);
    ++lotteriesRun;
    const double startedAt = Time().GameTime();
    // Kept so that the end event can log the change in the owed total over this lottery: 40 before
    // and 140 after are logged as 100 coins.
    const int64_t owedBefore = globals.GetTotalWin();
    Ctx(*this).events.Record("lottery.start").Str("kind", KindName(kind)).Int("queue", static_cast<int64_t>(waiting));

    co_await MoveCamera(kind);
    StopAllCoin();
    // Without a machine the entry is still used up and the camera flies out and straight back, so
    // the queue cannot get stuck on it.
    if (LotteryMachine* machine = MachineFor(kind)) co_await machine->PlayLottery();
    StartAllCoin();
    co_await MoveCamera(LotteryKind::NONE);

    if (goalObj) goalObj->SetActive(true);
    Ctx(*this).music.PlayBGM(BGM::BGM_MAIN);
    globals.canWinCoin = true;
    Ctx(*this).events.Record("lottery.end")
        .Str("kind", KindName(kind))
        .Int("coins", globals.GetTotalWin() - owedBefore)
        .Num("seconds", Time().GameTime() - startedAt);
}

eng::Task<> MainLotManager::MoveCamera(LotteryKind lotType) {
    // Set before the flight, not on arrival: taps count for the machine as soon as the camera
    // leaves the table, and stop counting as soon as it turns home. It is set even when there is
    // no camera to move.
    Ctx(*this).state.lottery.onStage = lotType;
    Ctx(*this).events.Record("camera.move").Str("to", lotType == LotteryKind::NONE ? "home" : KindName(lotType));
    if (!cameraObj) co_return;
    eng::GameObject& camera = *cameraObj;
    const eng::vec3 startPos = camera.Position();
    // Read back in [0, 360): the poses' pitches lie in 0..90 and yaws at 180, so every angle is
    // interpolated the short way as a plain number.
    const eng::vec3 startAngle = camera.EulerAngles();
    const CameraPose goal = PoseFor(lotType);
    auto ease = [](float t, float from, float to) { return Facilities::moveBezier(CAMERA_EASE_ORDER, t, from, to); };
    // Each pose is computed from the start values saved above, not from the camera's current pose,
    // so rounding does not build up and the easing keeps its shape.
    for (float t = 0.0f; t <= 1.0f; t += CAMERA_STEP) {
        camera.SetPosition(eng::vec3(ease(t, startPos.x, goal.position.x), ease(t, startPos.y, goal.position.y),
                                     ease(t, startPos.z, goal.position.z)));
        camera.SetEulerAngles(eng::vec3(ease(t, startAngle.x, goal.eulerDegrees.x),
                                        ease(t, startAngle.y, goal.eulerDegrees.y),
                                        ease(t, startAngle.z, goal.eulerDegrees.z)));
        co_await eng::NextStep();
    }
}

// Coins are found by tag at the moment of the call; one created afterwards would not be held.
void MainLotManager::StopAllCoin() {
    GetScene().ForEachObject([](eng::GameObject& o) {
        if (o.Tag() != Globals::TAG_COIN) return;
        if (auto* body = o.GetComponent<eng::RigidBody>()) body->SetHeld(true);
    });
    Ctx(*this).state.pusher.canPusher = false;
    GetEngine().SetSolverIterations(FROZEN_SOLVER_ITERATIONS);
}

// Has to undo all that StopAllCoin does: the held coins, the pusher flag and the solver
// iterations.
void MainLotManager::StartAllCoin() {
    GetScene().ForEachObject([](eng::GameObject& o) {
        if (o.Tag() != Globals::TAG_COIN) return;
        if (auto* body = o.GetComponent<eng::RigidBody>()) body->SetHeld(false);
    });
    Ctx(*this).state.pusher.canPusher = true;
    GetEngine().SetSolverIterations(TABLE_SOLVER_ITERATIONS);
}

}  // namespace game
