#include "game/pusher/input_coins.hpp"

#include "engine/core/clock.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/frontend/digit_system.hpp"
#include "game/frontend/se.hpp"
#include "game/state/event_log.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_state.hpp"

namespace game {

// --- Drop area ------------------------------------------------------------------------------

void InputCoins::PointerEnter() {
    inputCoinCoroutine.Stop();
    inputCoinCoroutine = StartSequence(InputCoin());
}

void InputCoins::PointerExit() {
    inputCoinCoroutine.Stop();
    inputCoinCoroutine = eng::SequenceHandle();
}

float InputCoins::DropX(float pointerX, float screenWidth) {
    if (screenWidth <= 0.0f) return 0.0f;
    return pointerX / screenWidth * (-2.0f * DROP_HALF_SPAN) + DROP_HALF_SPAN;
}

eng::Task<> InputCoins::InputCoin() {
    // Passes are due every 0.25 s from the press, so the rhythm is exactly four a second although
    // 0.25 s is not a whole number of physics steps.
    double due = Time().GameTime();
    for (;;) {
        // A lottery has closed the coin economy: the player presses again once it is over.
        if (!ProcessState().globals.canWinCoin) co_return;
        if (ProcessState().globals.coin() <= 0) {
            ProcessState().globals.setCoin(FREE_REFILL);
        } else {
            PlaySound(SE::SE_COIN_INSERT);
            ProcessState().globals.setCoin(ProcessState().globals.coin() - 1);
            const int32_t type =
                ProcessState().globals.slotMode() == Globals::SLOT_MODE_SPECIAL ? Globals::COIN_5_GOLD : Globals::COIN_1_SILVER;
            const eng::InputState& input = Input();
            const float x = DropX(input.pointerPosition.x, input.screenSize.x);
            CreateCoin(type, eng::vec3(x, DROP_Y, DROP_Z), DROP_VELOCITY, Globals::LAYER_DEFAULT);
            EventLog::Record("coin.dropped").Num("x", x).Int("balance", ProcessState().globals.coin());
        }
        due += DROP_INTERVAL;
        co_await eng::WaitSeconds(static_cast<float>(due - Time().GameTime()));
    }
}

// --- Payout ---------------------------------------------------------------------------------

eng::Task<> InputCoins::PayoutCoin() {
    co_await eng::WaitSeconds(1.0f);
    for (;;) {
        if (!ProcessState().globals.canWinCoin) {
            co_await eng::NextStep();
            continue;
        }
        if (ProcessState().jackpot.jackpotNum != 0) {
            eng::SequenceHandle effect = jpScpt->StartSequence(jpScpt->JackpotEffect());
            co_await effect;
        }
        // Highest coin type first, at most one coin of each type per sweep.
        for (int32_t i = Globals::COIN_5_GOLD; i >= Globals::COIN_1_SILVER; --i) {
            if (ProcessState().globals.GetWin(i) < 1) continue;
            ProcessState().globals.AddWin(i, -1);
            PayOutCoinPattern(i);
            if (ProcessState().globals.GetWin(i) % 2 == 0) PlaySound(SE::SE_WIN);
            co_await eng::WaitSeconds(PAYOUT_INTERVAL);
        }
        if (ProcessState().globals.GetTotalWin() <= 0 && isOpen) {
            co_await eng::WaitSeconds(2.0f);
            isOpen = false;
            StartSequence(CloseWinBox());
        } else if (ProcessState().globals.GetTotalWin() > 0 && !isOpen) {
            isOpen = true;
            StartSequence(OpenWinBox());
        }
        if (ProcessState().globals.ballBuf() <= 0) {
            co_await eng::NextStep();
            continue;
        }
        if (!isOpen) {
            isOpen = true;
            StartSequence(OpenWinBox());
        }
        ProcessState().globals.setBallBuf(ProcessState().globals.ballBuf() - 1);
        ProcessState().globals.setFieldBall(ProcessState().globals.fieldBall() + 1);
        StartSequence(PayoutBall());
        co_await eng::WaitSeconds(1.0f);
        if (isOpen && ProcessState().globals.GetTotalWin() == 0) {
            isOpen = false;
            StartSequence(CloseWinBox());
        }
        co_await eng::NextStep();
    }
}

int32_t InputCoins::PayOutCoinPattern(int32_t /*coinType*/) {
    // The colour follows the slot mode; the argument only says which counter is being paid.
    const int32_t type =
        ProcessState().globals.slotMode() == Globals::SLOT_MODE_SPECIAL ? Globals::COIN_5_GOLD : Globals::COIN_1_SILVER;
    const float x = Rng().Range(-PAYOUT_HALF_SPAN, PAYOUT_HALF_SPAN);
    const float y = patternCounter % 2 != 0 ? PAYOUT_Y_ODD : PAYOUT_Y_EVEN;
    CreateCoin(type, eng::vec3(x, y, PAYOUT_Z), eng::vec3(0.0f), Globals::LAYER_PayoutCoin);
    EventLog::Record("payout.coin").Num("x", x).Num("y", y).Int("owed", ProcessState().globals.GetTotalWin());
    ++patternCounter;
    return patternCounter;
}

eng::Task<> InputCoins::PayoutBall() {
    eng::GameObject& ball = GetScene().Instantiate(*ballPrefab, BALL_SPAWN, ballPrefab->LocalRotation());
    const uint64_t id = ball.Id();
    EventLog::Record("ball.paid").Int("fieldBall", ProcessState().globals.fieldBall());
    co_await eng::WaitSeconds(2.0f);
    // The ball may have left the table meanwhile.
    if (eng::GameObject* still = GetScene().ObjectById(id))
        if (eng::RigidBody* body = still->Body()) body->SetDrag(BALL_PAYOUT_DRAG);
}

eng::Task<> InputCoins::OpenWinBox() {
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        winBoxParent->SetLocalPosition(eng::vec3(0.0f, Facilities::moveBezier(3, t, 0.0f, WIN_BOX_UP), 0.0f));
        co_await eng::NextStep();
    }
}

eng::Task<> InputCoins::CloseWinBox() {
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        winBoxParent->SetLocalPosition(eng::vec3(0.0f, Facilities::moveBezier(3, t, WIN_BOX_UP, 0.0f), 0.0f));
        co_await eng::NextStep();
    }
}

// --- Coin factory ---------------------------------------------------------------------------

eng::vec4 InputCoins::GetCoinColor(int32_t coinType) {
    auto rgb = [](float r, float g, float b) { return eng::vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    switch (coinType) {
        case Globals::COIN_1_SILVER: return rgb(123, 123, 123);
        case Globals::COIN_2_BLUE: return rgb(34, 103, 217);
        case Globals::COIN_3_GREEN: return rgb(5, 87, 0);
        case Globals::COIN_4_RED: return rgb(174, 54, 42);
        case Globals::COIN_5_GOLD: return rgb(191, 131, 0);
        default: return eng::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

eng::GameObject* InputCoins::CreateCoin(int32_t coinType, eng::vec3 pos, eng::vec3 velocity, const std::string& layer) {
    const CoinSource source = layer == Globals::LAYER_PayoutCoin ? CoinSource::Payout : CoinSource::Drop;
    return MakeCoin(coinType, pos, nullptr, velocity, layer, source);
}

eng::GameObject* InputCoins::CreateCoin(int32_t coinType, eng::vec3 pos, eng::vec3 velocity, eng::vec3 angle,
                                        const std::string& layer, CoinSource source) {
    const eng::quat rotation = eng::QuatFromEuler(angle);
    return MakeCoin(coinType, pos, &rotation, velocity, layer, source);
}

eng::GameObject* InputCoins::MakeCoin(int32_t coinType, eng::vec3 pos, const eng::quat* rotation, eng::vec3 velocity,
                                      const std::string& layer, CoinSource source) {
    if (!coinPrefabStatic) return nullptr;
    eng::Scene& scene = coinPrefabStatic->GetScene();
    eng::GameObject& coin =
        scene.Instantiate(*coinPrefabStatic, pos, rotation ? *rotation : coinPrefabStatic->LocalRotation());
    const int layerIndex = scene.GetEngine().Layers().NameToLayer(layer);
    if (layerIndex >= 0) coin.SetLayer(layerIndex);
    if (eng::RigidBody* body = coin.Body()) {
        body->SetVelocity(velocity);
        body->SetCenterOfMass(COIN_CENTER_OF_MASS);
    }
    if (auto* renderer = coin.GetComponent<eng::MeshRenderer>()) renderer->SetColor(GetCoinColor(coinType));
    if (CoinLedger* ledger = CoinLedger::Active()) ledger->NoteCreated(coin, source);
    return &coin;
}

// --- Lifecycle ------------------------------------------------------------------------------

void InputCoins::Awake() {
    Globals::LoadStatic();
    ProcessState().globals.setFieldBall(0);
    coinPrefabStatic = coinPrefab;
}

void InputCoins::Start() {
    if (coinPrefab) coinPrefabStatic = coinPrefab;
    StartSequence(PayoutCoin());
    GetEngine().SetGravity(eng::vec3(0.0f, GRAVITY_Y, 0.0f));
}

void InputCoins::Update() {
    winDigit->value = ProcessState().globals.GetTotalWin();
    coinDigit->value = ProcessState().globals.coin();
}

void InputCoins::OnDestroy() {
    if (coinPrefabStatic == coinPrefab) coinPrefabStatic = nullptr;
}

void InputCoins::PlaySound(int32_t id) const {
    if (Globals::se) Globals::se->PlaySE(id);
}

}  // namespace game
