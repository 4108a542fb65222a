#include "game/lottery/god_hands.hpp"

#include "engine/core/layers.hpp"
#include "engine/core/random.hpp"
#include "engine/engine.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/picking.hpp"
#include "engine/scene/rigid_body.hpp"
#include "game/lottery/lot_ball.hpp"
#include "game/lottery/tap_flash.hpp"
#include "game/machine/physics_layers.hpp"
#include "game/media/se.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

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

uint32_t GodHands::RayLayers(const eng::LayerRegistry& layers) {
    uint32_t mask = ~0u;
    const int glass = layers.NameToLayer(LAYER_GLASS);
    if (glass >= 0) mask &= ~(1u << static_cast<unsigned>(glass));
    return mask;
}

bool GodHands::Tap(eng::vec2 pixel, eng::vec2 screenSize) {
    GameContext& ctx = Ctx(*this);
    if (!ctx.state.globals.godHands) return false;
    const LotteryKind machine = ctx.state.lottery.onStage;
    eng::PickHit hit;
    // The first solid thing under the finger is what it touches: a wall or the machine's frame in
    // front of a ball keeps it out of reach, the glass a player sees it through does not.
    const bool touched = eng::PickFromScreen(GetScene(), pixel, screenSize, RAY_LENGTH, RayLayers(GetEngine().Layers()), hit);
    const bool onBall = touched && hit.object->Tag() == Globals::TAG_LOTTERY_BALL;
    // Taps on the table are the coin drop's business; only those that meet a ball or fall while a
    // machine is in view tell how tap to push plays.
    if (!onBall && machine == LotteryKind::NONE) return false;
    auto record = [&](bool pushed) {
        ctx.events.Record("godhands.tap")
            .Str("machine", KindName(machine))
            .Bool("hit", onBall)
            .Bool("pushed", pushed)
            .Str("first", touched ? std::string_view(hit.object->Name()) : std::string_view("nothing"));
    };
    if (!onBall) {
        record(false);
        return false;
    }

    // The sound answers any tap on a ball, even with no machine running, so the player learns the
    // balls can be touched; the ball's glow shows which one.
    if (ctx.se) ctx.se->PlaySE(SE::SE_CARD_OPENED);
    TapFlash* flash = hit.object->GetComponent<TapFlash>();
    if (!flash) flash = &hit.object->AddComponent<TapFlash>();
    flash->Flash();

    eng::RigidBody* body = hit.object->GetComponent<eng::RigidBody>();
    const bool pushed = body != nullptr && machine != LotteryKind::NONE;
    if (pushed) {
        switch (machine) {
            case LotteryKind::BINGO_CHANCE:
                // A flicked ball stops driving itself for good: from now on it rolls where the hand sent it.
                if (LotBall* ball = hit.object->GetComponent<LotBall>()) ball->size = 0.0f;
                body->AddForce(RandomPush(Rng(), BINGO_PUSH));
                break;
            case LotteryKind::BIG_JPC: body->AddForce(eng::vec3(0.0f, 0.0f, BIG_REEL_PUSH_Z)); break;
            case LotteryKind::SQUARE_JPC: body->AddForce(RandomPush(Rng(), SQUARE_PUSH)); break;
            case LotteryKind::NONE: break;
        }
    }
    record(pushed);
    return true;
}

}  // namespace game
