#include "app/showcase/showcase_scene.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/showcase/showcase_textures.hpp"
#include "engine/render/mesh_gen.hpp"

namespace showcase {
namespace {

using namespace eng::render;

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

Material Plastic(glm::vec3 color, float specular = 0.5f) {
    Material m;
    m.color = glm::vec4(color, 1.0f);
    m.specular = specular;
    return m;
}

Material Metal(glm::vec3 color, float specular = 0.9f) {
    Material m = Plastic(color, specular);
    m.metallic = 1.0f;
    return m;
}

const glm::vec3 kLampColors[] = {{1.0f, 0.9f, 0.25f}, {0.3f, 1.0f, 0.95f}, {1.0f, 0.35f, 0.85f}, {0.55f, 1.0f, 0.3f}};
constexpr float kPusherZ = -4.4f;

}  // namespace

Camera MakeCamera() {
    Camera c;
    c.view = glm::lookAt(glm::vec3(0.0f, 8.6f, 8.8f), glm::vec3(0.0f, 0.0f, -0.4f), glm::vec3(0.0f, 1.0f, 0.0f));
    c.fovYDegrees = 52.0f;
    c.nearPlane = 0.5f;
    c.farPlane = 60.0f;
    c.clearColor = {0.16f, 0.05f, 0.26f, 1.0f};
    return c;
}

PileShape MakePileShape() { return PileShape{}; }

ShowcaseScene::ShowcaseScene(Renderer& renderer, int extraCoins) {
    BuildTable(renderer);
    mesh::CoinShape coin;
    coin.radius = MakePileShape().coinRadius;
    coin.thickness = MakePileShape().coinThickness;
    coinMesh_ = renderer.CreateMesh(mesh::Coin(coin));
    PileShape pile = MakePileShape();
    pile.extraCoins = extraCoins;
    for (const CoinPlacement& c : MakeCoinPile(pile)) {
        coinWorlds_.push_back(c.world);
        coinColors_.push_back(c.color);
    }
    glowTexture_ = renderer.CreateTexture(GlowTexture());
    panelTexture_ = renderer.CreateTexture(PanelTexture());
    buttonTexture_ = renderer.CreateTexture(ButtonTexture());
    coinIconTexture_ = renderer.CreateTexture(CoinIconTexture());
}

void ShowcaseScene::BuildTable(Renderer& renderer) {
    const float length = 9.6f, centerZ = -1.0f;
    Material field = Plastic({1.0f, 1.0f, 1.0f}, 0.35f);
    field.texture = renderer.CreateTexture(PlayfieldTexture());
    field.textureScale = {3.0f, 4.8f};
    parts_.push_back({renderer.CreateMesh(mesh::RoundedBox({6.0f, 0.4f, length}, 0.06f)), field,
                      At({0.0f, -0.2f, centerZ})});

    MeshId wall = renderer.CreateMesh(mesh::RoundedBox({0.36f, 1.4f, length}, 0.12f));
    MeshId rail = renderer.CreateMesh(mesh::RoundedBox({0.5f, 0.14f, length + 0.2f}, 0.06f));
    for (float side : {-1.0f, 1.0f}) {
        parts_.push_back({wall, Plastic({1.0f, 0.2f, 0.5f}, 0.7f), At({side * 3.18f, 0.5f, centerZ})});
        parts_.push_back({rail, Metal({1.0f, 0.8f, 0.35f}), At({side * 3.18f, 1.26f, centerZ})});
    }
    parts_.push_back({renderer.CreateMesh(mesh::RoundedBox({6.8f, 0.2f, 0.3f}, 0.08f)), Metal({1.0f, 0.8f, 0.35f}),
                      At({0.0f, -0.02f, centerZ + length * 0.5f + 0.05f})});

    Material back = Plastic({1.0f, 1.0f, 1.0f}, 0.2f);
    back.texture = renderer.CreateTexture(SunburstTexture());
    back.emission = 0.55f;
    parts_.push_back({renderer.CreateMesh(mesh::RoundedBox({6.0f, 5.0f, 0.3f}, 0.1f)), back, At({0.0f, 2.0f, -6.1f})});
    parts_.push_back({renderer.CreateMesh(mesh::RoundedBox({7.0f, 0.9f, 0.8f}, 0.3f)), Plastic({0.45f, 0.15f, 0.85f}, 0.8f),
                      At({0.0f, 4.6f, -5.9f})});

    // The cabinet below the table's front edge, with its own row of lamps.
    const float front = centerZ + length * 0.5f;
    parts_.push_back({renderer.CreateMesh(mesh::RoundedBox({7.0f, 3.2f, 0.6f}, 0.2f)), Plastic({0.95f, 0.18f, 0.48f}, 0.7f),
                      At({0.0f, -1.85f, front + 0.25f})});
    parts_.push_back({renderer.CreateMesh(mesh::RoundedBox({6.6f, 0.5f, 0.2f}, 0.1f)), Metal({1.0f, 0.8f, 0.35f}),
                      At({0.0f, -0.75f, front + 0.58f})});

    pusherMesh_ = renderer.CreateMesh(mesh::RoundedBox({5.9f, 0.56f, 2.6f}, 0.1f));
    pusherBandMesh_ = renderer.CreateMesh(mesh::RoundedBox({5.94f, 0.14f, 2.64f}, 0.05f));
    lampMesh_ = renderer.CreateMesh(mesh::Sphere(0.15f, 16, 10));
    for (float side : {-1.0f, 1.0f})
        for (float z = -5.2f; z <= 3.4f; z += 0.78f) lampPositions_.push_back({side * 3.18f, 1.42f, z});
    for (float x = -2.8f; x <= 2.85f; x += 0.7f) lampPositions_.push_back({x, -0.75f, front + 0.72f});
}

bool ShowcaseScene::Update(double time, const eng::InputState& input, glm::vec2 canvasPointer) {
    time_ = time;
    bool hit = input.pointerPressed && glm::length(canvasPointer - kButtonCenter) < kButtonDiameter * 0.5f;
    if (hit) buttonPressedAt_ = time;
    return hit;
}

void ShowcaseScene::BuildFrame(RenderFrame& frame) const {
    frame.Clear();
    frame.camera = MakeCamera();
    // From the upper left and a little behind the player: lit coin faces turn towards the camera
    // and the heap throws its shadow across the table to the right, where it can be seen.
    frame.light.direction = glm::normalize(glm::vec3(0.4f, -1.0f, -0.35f));
    frame.light.color = glm::vec3(1.05f, 1.0f, 0.92f);
    frame.light.ambient = glm::vec3(0.42f, 0.4f, 0.5f);
    frame.light.shadowCenter = glm::vec3(0.0f, 0.5f, -1.0f);
    frame.light.shadowRadius = 6.5f;

    for (const Part& p : parts_) frame.meshes.push_back({p.mesh, p.material, p.world});
    float slide = 0.55f * static_cast<float>(std::sin(time_ * 1.3));
    glm::mat4 pusher = At({0.0f, 0.28f, kPusherZ + slide});
    frame.meshes.push_back({pusherMesh_, Metal({0.6f, 0.64f, 0.74f}, 1.0f), pusher});
    frame.meshes.push_back({pusherBandMesh_, Plastic({1.0f, 0.2f, 0.5f}, 0.8f), pusher});

    InstancedDraw coins;
    coins.mesh = coinMesh_;
    coins.material = Metal({1.0f, 1.0f, 1.0f}, 0.9f);
    coins.worlds = coinWorlds_;
    coins.colors = coinColors_;
    frame.instanced.push_back(std::move(coins));

    AddLamps(frame);
    AddUi(frame);
}

void ShowcaseScene::AddLamps(RenderFrame& frame) const {
    // Glows face the camera: their world matrix takes the camera's rotation.
    glm::mat4 facing = glm::inverse(frame.camera.view);
    facing[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // All the bulbs are one instanced draw: unlit, each with its own colour and brightness.
    InstancedDraw bulbs;
    bulbs.mesh = lampMesh_;
    bulbs.material.emission = 1.0f;
    bulbs.material.castsShadow = false;
    for (size_t i = 0; i < lampPositions_.size(); ++i) {
        glm::vec3 color = kLampColors[i % 4];
        // A chase: bright spots run along each row of bulbs.
        float phase = static_cast<float>(time_ * 6.0) - static_cast<float>(i % 12);
        float level = 0.55f + 0.45f * std::max(0.0f, std::cos(phase * 0.7f));
        bulbs.worlds.push_back(At(lampPositions_[i]));
        bulbs.colors.push_back(glm::vec4(glm::mix(glm::vec3(0.3f), color, level), 1.0f));
        SpriteDraw glow;
        glow.texture = glowTexture_;
        glow.color = glm::vec4(color, 0.7f * level);
        glow.world = At(lampPositions_[i]) * facing * glm::scale(glm::mat4(1.0f), glm::vec3(1.3f));
        frame.sprites.push_back(glow);
    }
    frame.instanced.push_back(std::move(bulbs));
}

void ShowcaseScene::AddUi(RenderFrame& frame) const {
    auto quad = [&](TextureId tex, glm::vec4 color, glm::vec2 center, glm::vec2 size) {
        UiDraw d;
        d.texture = tex;
        d.color = color;
        d.center = center;
        d.size = size;
        frame.ui.push_back(d);
    };
    const glm::vec4 shadow(0.0f, 0.0f, 0.0f, 0.35f);
    quad(panelTexture_, shadow, kBannerCenter + glm::vec2(8.0f, -12.0f), kBannerSize);
    quad(panelTexture_, kBannerColor, kBannerCenter, kBannerSize);
    quad(coinIconTexture_, glm::vec4(1.0f), kBannerCenter + glm::vec2(-400.0f, 0.0f), {128.0f, 128.0f});
    quad(panelTexture_, glm::vec4(0.12f, 0.05f, 0.3f, 0.85f), kBannerCenter + glm::vec2(70.0f, 0.0f), {700.0f, 120.0f});

    const glm::vec2 credits = kCreditsCenter;
    quad(panelTexture_, shadow, credits + glm::vec2(8.0f, -12.0f), {560.0f, 180.0f});
    quad(panelTexture_, glm::vec4(0.3f, 0.22f, 0.95f, 1.0f), credits, {560.0f, 180.0f});
    quad(coinIconTexture_, glm::vec4(1.0f), credits + glm::vec2(-190.0f, 0.0f), {120.0f, 120.0f});

    float pressed = static_cast<float>(std::max(0.0, 1.0 - (time_ - buttonPressedAt_) * 4.0));
    glm::vec4 button = glm::mix(glm::vec4(1.0f, 0.55f, 0.1f, 1.0f), glm::vec4(1.0f, 0.9f, 0.4f, 1.0f), pressed);
    quad(buttonTexture_, shadow, kButtonCenter + glm::vec2(8.0f, -12.0f), glm::vec2(kButtonDiameter));
    quad(buttonTexture_, button, kButtonCenter, glm::vec2(kButtonDiameter * (1.0f - 0.06f * pressed)));
}

}  // namespace showcase
