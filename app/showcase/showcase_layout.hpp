#pragma once
// Where the showcase's pieces are: the table in world units (metres, Y up, the player at +z looking
// toward -z) and the screen panels in reference-canvas units (1080 x 1920, origin bottom-left).
// The screenshot check reads the same numbers, so moving a piece here keeps the check honest.
#include <glm/glm.hpp>

namespace showcase::layout {

// --- Table ----------------------------------------------------------------------------------
inline constexpr float kTableTop = 0.0f;
inline constexpr float kTableHalfWidth = 3.0f;
inline constexpr float kTableBackZ = -5.8f;
inline constexpr float kTableFrontZ = 3.8f;
inline constexpr float kWallHeight = 1.4f;
inline constexpr float kPusherZ = -4.2f;       // centre of the pusher block at rest
inline constexpr float kPusherStroke = 0.45f;  // how far it slides either way
inline constexpr float kPusherPeriod = 4.0f;   // seconds for one stroke out and back

// --- Coins ----------------------------------------------------------------------------------
inline constexpr float kCoinRadius = 0.28f;
inline constexpr float kCoinHalfThickness = 0.05f;
inline constexpr glm::vec3 kPileCenter{0.0f, kTableTop, 0.6f};
inline constexpr float kPileRadius = 2.3f;  // the mound's foot
inline constexpr int kPileLayers = 10;
inline constexpr int kCarpetCoins = 100;     // loose coins over the rest of the table
// Every coin is this gold, give or take a few per cent; the tint slider pulls it toward silver.
inline constexpr glm::vec4 kCoinGold{1.0f, 0.76f, 0.26f, 1.0f};
inline constexpr glm::vec4 kCoinSilver{0.86f, 0.88f, 0.93f, 1.0f};

// --- Camera ---------------------------------------------------------------------------------
// Above and behind the front edge, pitched down onto the heap; yaw 180 turns it toward -z.
inline constexpr glm::vec3 kCameraPosition{0.0f, 7.2f, 10.2f};
inline constexpr glm::vec3 kCameraEuler{36.0f, 180.0f, 0.0f};
inline constexpr float kCameraFov = 50.0f;
inline constexpr glm::vec4 kClearColor{0.16f, 0.05f, 0.26f, 1.0f};

// --- Screen UI (canvas units, centres) ------------------------------------------------------
inline constexpr glm::vec2 kBannerCenter{540.0f, 1858.0f};
inline constexpr glm::vec2 kBannerSize{1000.0f, 112.0f};
// The row of counters under the banner.
inline constexpr glm::vec2 kCounterRowCenter{540.0f, 1722.0f};
inline constexpr glm::vec2 kCounterRowSize{1000.0f, 150.0f};
inline constexpr int kCounterCount = 3;
// The control panel along the bottom: a tint slider with its readout, and the coin button.
inline constexpr glm::vec2 kControlPanelCenter{540.0f, 165.0f};
inline constexpr glm::vec2 kControlPanelSize{1040.0f, 290.0f};
inline constexpr glm::vec2 kSliderCenter{370.0f, 120.0f};
inline constexpr glm::vec2 kSliderSize{600.0f, 80.0f};
inline constexpr glm::vec2 kSliderReadoutCenter{370.0f, 235.0f};
inline constexpr glm::vec2 kButtonCenter{870.0f, 165.0f};
inline constexpr glm::vec2 kButtonSize{300.0f, 150.0f};
inline constexpr glm::vec4 kButtonColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace showcase::layout
