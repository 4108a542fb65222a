#include "game/lottery/god_hands.hpp"

#include "engine/core/random.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/picking.hpp"
#include "engine/scene/rigid_body.hpp"
#include "game/frontend/se.hpp"
#include "game/lottery/lot_ball.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

constexpr uint32_t EVERY_LAYER = ~0u;

// A horizontal push drawn as the machine's rules say: x first, then z.
eng::vec3 RandomPush(eng::Random& rng, int halfWidth) {
    const float x = static_cast<float>(rng.Range(-halfWidth, halfWidth));
    const float z = static_cast<float>(rng.Range(-halfWidth, halfWidth));
    return eng::vec3(x, 0.0f, z);
}

}  // namespace

void GodHands::Update() {
    const eng::InputState& input = Input();
    if (!input.pointerPressed) return;
    Tap(input.pointerPosition, input.screenSize);
}

bool GodHands::Tap(eng::vec2 pixel, eng::vec2 screenSize) {
    GameContext& ctx = Ctx(*this);
    if (!ctx.state.globals.godHands) return false;
    eng::PickHit hit;
    // Only the first solid thing under the finger counts: a ball behind the glass is not reachable.
    if (!eng::PickFromScreen(GetScene(), pixel, screenSize, RAY_LENGTH, EVERY_LAYER, hit)) return false;
    if (hit.object->Tag() != Globals::TAG_LOTTARY_BALL) return false;

    // The sound answers any tap on a ball, even with no machine running, so the player learns the
    // balls can be touched.
    if (ctx.se) ctx.se->PlaySE(SE::SE_CARD_OPENED);

    const LOTTARY machine = ctx.state.lottery.nowLot;
    eng::RigidBody* body = hit.object->GetComponent<eng::RigidBody>();
    bool pushed = body != nullptr && machine != LOTTARY::NONE;
    if (pushed) {
        switch (machine) {
            case LOTTARY::BINGO_CHANCE:
                // A flicked ball stops driving itself for good: from now on it rolls where the hand sent it.
                if (LotBall* ball = hit.object->GetComponent<LotBall>()) ball->size = 0.0f;
                body->AddForce(RandomPush(Rng(), BINGO_PUSH));
                break;
            case LOTTARY::BIG_JPC: body->AddForce(eng::vec3(0.0f, 0.0f, BIG_REEL_PUSH_Z)); break;
            case LOTTARY::SQUARE_JPC: body->AddForce(RandomPush(Rng(), SQUARE_PUSH)); break;
            case LOTTARY::NONE: break;
        }
    }
    ctx.events.Record("godhands.tap").Str("machine", KindName(machine)).Bool("hit", pushed);
    return true;
}

}  // namespace game
