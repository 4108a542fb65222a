/*
 * Turns a ball's entry into a pocket into wins, gate swings and changes of kind. OnTriggerEnter
 * starts one WinCheck sequence per ball, and these sequences may overlap, so each works from the
 * kind its ball met while pocketType already holds the next one. Wins are added to the shared
 * winBuf for the launcher to pay out. Fever time is shared as well: one feverTimer serves the
 * pockets of the table, and the sequence that starts a fever also counts it down and shuts the
 * gates.
 */
#include "game/smartball/sm_trigger.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "game/media/se.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

using K = POCKET_TYPE;

// One digit of a countdown for the ten digit images; a count below 0 shows 0.
int DigitIndex(int32_t value) { return value <= 0 ? 0 : static_cast<int>(value % 10); }

}  // namespace

// A value left above zero would make the first fever hit count as a reset, and no gate would open.
void Sm_Trigger::Start() { Ctx(*this).state.smartBall.feverTimer = 0; }

void Sm_Trigger::OnTriggerEnter(eng::GameObject& other) {
    GameContext& ctx = Ctx(*this);
    if (ctx.se) ctx.se->PlaySE(SE::SE_SM_POCKET);
    ctx.events.Record("sm.pocket")
        .Str("pocket", pocketName)
        .Str("kind", PocketTypeName(pocketType))
        .Int("paid", PocketPays(pocketType))
        .Int("ball", static_cast<int64_t>(other.Id()))
        .Num("z", other.Position().z);
    // The kind goes in by value, because WinCheck may change pocketType before it pays.
    StartSequence(WinCheck(pocketType));
}

void Sm_Trigger::Win(int32_t balls) {
    Ctx(*this).state.smartBall.winBuf += balls;
    if (onWin) onWin(balls);
}

eng::Task<> Sm_Trigger::WinCheck(POCKET_TYPE kind) {
    switch (kind) {
        case K::WIN_3:
        case K::WIN_5:
        case K::WIN_10:
        case K::WIN_15:
        case K::WIN_20:
            co_await eng::WaitSeconds(PAY_DELAY);
            Win(PocketPays(kind));
            break;
        case K::WIN_20_NEXT_5:
            // The big half of its pair pays at once, before it turns.
            Win(PocketPays(kind));
            // The dereference relies on both halves of a pair having a partner in PocketPartner; a
            // kind without one must not be added to these cases.
            pocketType = *PocketPartner(kind);
            ChangeSprite(true);
            break;
        case K::WIN_5_NEXT_15:
        case K::WIN_15_NEXT_5:
        case K::WIN_5_NEXT_OPEN:
        case K::WIN_15_NEXT_OPEN:
        case K::WIN_5_NEXT_20:
        case K::WIN_20_NEXT_OPEN:
            // The kind turns at once, so a ball right behind this one already meets the other.
            pocketType = *PocketPartner(kind);
            // The argument is about the new kind, not the old. Only WIN_15_NEXT_5 turns back to
            // the first of its pair here; the other five turn to the second and need the "after"
            // images.
            ChangeSprite(kind == K::WIN_15_NEXT_5);
            co_await eng::WaitSeconds(PAY_DELAY);
            Win(PocketPays(kind));
            break;
        case K::OPEN_NEXT_5:
        case K::OPEN_NEXT_15:
        case K::OPEN_NEXT_20:
            pocketType = *PocketPartner(kind);
            StartSequence(OpenObj());
            ChangeSprite(true);
            break;
        case K::OPEN: StartSequence(OpenObj()); break;
        case K::CLOSE: StartSequence(CloseObj()); break;
        case K::OPEN_NEXT_CLOSE:
            pocketType = K::CLOSE_NEXT_OPEN;
            StartSequence(OpenObj());
            ChangeSprite(false);
            break;
        case K::CLOSE_NEXT_OPEN:
            pocketType = K::OPEN_NEXT_CLOSE;
            StartSequence(CloseObj());
            ChangeSprite(true);
            break;
        case K::OPEN_FEVER_LIMIT:
        case K::OPEN_FEVER_LIMIT_10: {
            GameContext& ctx = Ctx(*this);
            int32_t& timer = ctx.state.smartBall.feverTimer;
            const int32_t limit = FeverLimitSeconds(kind);
            // A hit while the time is running only sets it back to the full limit; a second
            // FeverCounter would take off two per second.
            const bool starts = timer <= 0;
            if (starts) StartSequence(OpenObj());
            // Must be set before FeverCounter starts, since that takes one off at once: a limit of
            // 10 first shows 9.
            timer = limit;
            if (starts) StartSequence(FeverCounter());
            ctx.events.Record("sm.fever").Str("pocket", pocketName).Str("what", starts ? "start" : "reset").Int("seconds", limit);
            break;
        }
        case K::NONE: break;
    }
    co_return;
}

void Sm_Trigger::ChangeSprite(bool isBefore) {
    const std::vector<eng::Sprite>& images = isBefore ? beforeChangeSprite : afterChangeSprite;
    // A null renderer, or one with no image at its index, keeps its present picture.
    for (size_t i = 0; i < changeSpriteObj.size(); ++i)
        if (changeSpriteObj[i] && i < images.size()) changeSpriteObj[i]->sprite = images[i];
}

float Sm_Trigger::GateAngle(const eng::GameObject& gate) {
    // fmod keeps the sign of its input, so an open gate at -40 stays -40 and becomes 320, inside
    // the standing-open range of 300 to 330.
    const float x = std::fmod(gate.LocalEulerAngles().x, 360.0f);
    return x < 0.0f ? x + 360.0f : x;
}

eng::Task<> Sm_Trigger::OpenObj() {
    // The gates are picked once, before the swing. Tested again at each step, a gate would drop
    // out on passing -30 degrees (330) and stop short of -40.
    std::vector<eng::GameObject*> movable;
    for (eng::GameObject* gate : actionObject) {
        const float a = GateAngle(*gate);
        if (a <= STANDING_OPEN_FROM || a >= STANDING_OPEN_TO) movable.push_back(gate);
    }
    for (float t = 0.0f; t <= 1.0f; t += SWING_STEP) {
        const float x = Facilities::moveCos(t, 0.0f, OPEN_DEGREES);
        for (eng::GameObject* gate : movable) gate->SetLocalEulerAngles(eng::vec3(x, 0.0f, 0.0f));
        co_await eng::NextStep();
    }
}

eng::Task<> Sm_Trigger::CloseObj() {
    // Expects open gates: the swing starts from -40 degrees whatever angle a gate holds, and
    // unlike OpenObj it leaves none out.
    for (float t = 0.0f; t <= 1.0f; t += SWING_STEP) {
        const float x = Facilities::moveCos(t, OPEN_DEGREES, 0.0f);
        for (eng::GameObject* gate : actionObject) gate->SetLocalEulerAngles(eng::vec3(x, 0.0f, 0.0f));
        co_await eng::NextStep();
    }
}

void Sm_Trigger::ShowFeverDigits(int32_t seconds) {
    // With all ten digits loaded, every index DigitIndex gives, 0 to 9, is valid.
    if (beforeChangeSprite.size() < 10) return;
    // For 27 seconds the tens image is 27 / 10 = 2 and the units image 27 % 10 = 7; below 10 the
    // tens show 0.
    if (changeSpriteObj.size() > 0 && changeSpriteObj[0])
        changeSpriteObj[0]->sprite = beforeChangeSprite[static_cast<size_t>(DigitIndex(seconds / 10))];
    if (changeSpriteObj.size() > 1 && changeSpriteObj[1])
        changeSpriteObj[1]->sprite = beforeChangeSprite[static_cast<size_t>(DigitIndex(seconds))];
}

eng::Task<> Sm_Trigger::FeverCounter() {
    for (;;) {
        GameContext& ctx = Ctx(*this);
        // Read from the shared state on every pass, so a reset made by WinCheck during the wait
        // lengthens this same countdown.
        int32_t& timer = ctx.state.smartBall.feverTimer;
        --timer;
        ShowFeverDigits(timer);
        // Ending with the timer at 0 or below is what lets the next fever hit open the gates
        // again.
        if (timer <= 0) {
            StartSequence(CloseObj());
            ctx.events.Record("sm.fever").Str("pocket", pocketName).Str("what", "end").Int("seconds", 0);
            co_return;
        }
        co_await eng::WaitRealSeconds(1.0f);
    }
}

}  // namespace game
