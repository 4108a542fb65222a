#pragma once
// The showcase's images, painted by code at start-up.
#include "engine/render/render_frame.hpp"

namespace showcase {

eng::render::ImageData PlayfieldTexture();   // quilted blue with gold studs
eng::render::ImageData SunburstTexture();    // carnival rays for the back panel
eng::render::ImageData GlowTexture();        // soft white dot, alpha falling to zero
eng::render::ImageData PanelTexture();       // rounded panel with a rim, white so colour tints it

}  // namespace showcase
