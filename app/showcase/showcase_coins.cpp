/*
 * Builds the coins and colours them as one metal. BuildCoins makes the tint and one template, then
 * SpawnCoin copies the template for each place in the pile and hands the copy's id and shade to
 * the tint. Changing the amount repaints the recorded coins, while a coin spawned later takes the
 * current amount as it is added.
 */
#include "app/showcase/showcase_coins.hpp"

#include <algorithm>

#include "app/showcase/showcase_art.hpp"
#include "app/showcase/showcase_layout.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"

namespace showcase {

using namespace layout;

void CoinTint::SetAmount(float amount) {
    amount_ = std::clamp(amount, 0.0f, 1.0f);
    for (const Coin& c : coins_) Paint(c);
}

void CoinTint::Add(const eng::GameObject& coin, float shade) {
    coins_.push_back({coin.Id(), shade});
    Paint(coins_.back());
}

void CoinTint::Paint(const Coin& c) const {
    eng::GameObject* coin = GetScene().ObjectById(c.id);
    eng::MeshRenderer* look = coin ? coin->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!look) return;
    const eng::vec3 metal = glm::mix(eng::vec3(kCoinGold), eng::vec3(kCoinSilver), amount_);
    // The shade can push a channel past 1: at amount 0, a shade of 1.05 lifts gold's red from 1.0
    // to 1.05, and min brings it back to 1. Alpha stays out of the scaling.
    look->SetColor(eng::vec4(glm::min(metal * c.shade, eng::vec3(1.0f)), 1.0f));
}

eng::GameObject& BuildCoinTemplate(eng::Scene& scene) {
    eng::GameObject& coin = scene.CreateTemplate("Coin");
    coin.SetTag(kCoinTag);
    eng::phys::BodyDesc d;
    d.type = eng::phys::BodyType::Dynamic;
    d.shape = eng::phys::Shape::MakeCylinder(kCoinRadius, kCoinHalfThickness);
    d.mass = 1.0f;
    d.friction = 0.5f;
    d.bounciness = 0.1f;
    coin.AddComponent<eng::RigidBody>(d);
    eng::render::mesh::CoinShape shape;
    shape.radius = kCoinRadius;
    // The body takes half the thickness and the mesh all of it, 2 * 0.05 = 0.1, so a coin looks as
    // thick as it collides.
    shape.thickness = 2.0f * kCoinHalfThickness;
    eng::render::Material metal;
    metal.specular = 0.9f;
    metal.metallic = 1.0f;
    auto& look = coin.AddComponent<eng::MeshRenderer>(
        ShowcaseMesh(scene.GetEngine(), "coin", [shape] { return eng::render::mesh::Coin(shape); }), metal);
    // Coins share this mesh and material and differ in colour alone, which suits them to one
    // batch.
    look.instanced = true;
    return coin;
}

eng::GameObject& SpawnCoin(eng::Scene& scene, const eng::GameObject& coinTemplate, CoinTint& tint, const CoinSpawn& spawn) {
    eng::GameObject& coin = scene.Instantiate(coinTemplate, spawn.position, spawn.rotation);
    tint.Add(coin, spawn.shade);
    return coin;
}

CoinTint& BuildCoins(eng::Scene& scene, int extraCoins) {
    eng::GameObject& holder = scene.CreateObject("Coins");
    auto& tint = holder.AddComponent<CoinTint>();
    const eng::GameObject& coinTemplate = BuildCoinTemplate(scene);
    for (const CoinSpawn& spawn : MakeCoinPile(extraCoins)) SpawnCoin(scene, coinTemplate, tint, spawn);
    return tint;
}

}  // namespace showcase
