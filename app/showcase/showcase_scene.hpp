#pragma once
// The showcase scene: a carnival pusher table with a heap of coins, blinking lamps, a sliding
// pusher and a few screen panels, drawn straight into a RenderFrame. It is not a game scene; it
// lets the renderer be seen and checked before those exist.
#include <vector>

#include "app/showcase/coin_pile.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/render_frame.hpp"

namespace showcase {

// Screen layout, in reference-canvas units (1080 x 1920, origin bottom-left).
inline constexpr glm::vec2 kBannerCenter{540.0f, 1790.0f};
inline constexpr glm::vec2 kBannerSize{1000.0f, 190.0f};
inline constexpr glm::vec4 kBannerColor{1.0f, 0.28f, 0.62f, 1.0f};
inline constexpr glm::vec2 kButtonCenter{880.0f, 170.0f};
inline constexpr float kButtonDiameter = 260.0f;
inline constexpr glm::vec2 kCreditsCenter{330.0f, 170.0f};

eng::render::Camera MakeCamera();
PileShape MakePileShape();

class ShowcaseScene {
public:
    // `extraCoins` scatters that many more coins over the table, for stress runs.
    explicit ShowcaseScene(eng::render::Renderer& renderer, int extraCoins = 0);

    // `canvasPointer` is the pointer in canvas units; true when the button was pressed just now.
    bool Update(double time, const eng::InputState& input, glm::vec2 canvasPointer);
    void BuildFrame(eng::render::RenderFrame& frame) const;
    size_t CoinCount() const { return coinWorlds_.size(); }

private:
    struct Part {
        eng::render::MeshId mesh;
        eng::render::Material material;
        glm::mat4 world;
    };

    void BuildTable(eng::render::Renderer& renderer);
    void AddLamps(eng::render::RenderFrame& frame) const;
    void AddUi(eng::render::RenderFrame& frame) const;

    std::vector<Part> parts_;
    eng::render::MeshId coinMesh_ = 0, pusherMesh_ = 0, pusherBandMesh_ = 0, lampMesh_ = 0;
    eng::render::TextureId glowTexture_ = 0, panelTexture_ = 0, buttonTexture_ = 0, coinIconTexture_ = 0;
    std::vector<glm::mat4> coinWorlds_;
    std::vector<glm::vec4> coinColors_;
    std::vector<glm::vec3> lampPositions_;
    double time_ = 0.0;
    double buttonPressedAt_ = -10.0;
};

}  // namespace showcase
