/*
 * Both Create forms end in Make, which copies the template, sets layer, velocity, centre of mass
 * and colour, and last reports the coin to the ledger if there is one at that moment. They differ
 * in the rotation and in how the coin's source is chosen.
 */
#include "game/machine/coin_factory.hpp"

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/state/globals.hpp"

namespace game {

eng::vec4 CoinFactory::GetCoinColor(int32_t coinType) {
    // Channels are written as 0 to 255 and divided down to 0 to 1, so 123 becomes about 0.48. A
    // type outside the five cases comes out opaque black.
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

eng::GameObject* CoinFactory::Create(int32_t coinType, eng::vec3 pos, eng::vec3 velocity,
                                     const std::string& layer) const {
    const CoinSource source = layer == Globals::LAYER_PayoutCoin ? CoinSource::Payout : CoinSource::Drop;
    return Make(coinType, pos, nullptr, velocity, layer, source);
}

eng::GameObject* CoinFactory::Create(int32_t coinType, eng::vec3 pos, eng::vec3 velocity, eng::vec3 angle,
                                     const std::string& layer, CoinSource source) const {
    // Make reads the rotation through this pointer only during the call, so a local is enough; the
    // other form passes null to keep the template's.
    const eng::quat rotation = eng::QuatFromEuler(angle);
    return Make(coinType, pos, &rotation, velocity, layer, source);
}

eng::GameObject* CoinFactory::Make(int32_t coinType, eng::vec3 pos, const eng::quat* rotation, eng::vec3 velocity,
                                   const std::string& layer, CoinSource source) const {
    eng::Scene& scene = template_->GetScene();
    eng::GameObject& coin = scene.Instantiate(*template_, pos, rotation ? *rotation : template_->LocalRotation());
    const int layerIndex = scene.GetEngine().Layers().NameToLayer(layer);
    // A layer name that gives a negative index is passed over, and the coin keeps the layer it was
    // copied with.
    if (layerIndex >= 0) coin.SetLayer(layerIndex);
    if (eng::RigidBody* body = coin.Body()) {
        body->SetVelocity(velocity);
        body->SetCenterOfMass(COIN_CENTER_OF_MASS);
    }
    if (auto* renderer = coin.GetComponent<eng::MeshRenderer>()) renderer->SetColor(GetCoinColor(coinType));
    if (CoinLedger* ledger = ledger_) ledger->NoteCreated(coin, source);
    return &coin;
}

}  // namespace game
