#pragma once
// The small pictures that give the pusher table its finish: the relief of a coin's face, the soft
// halo of a lamp and the four-pointed glint of a sparkle. They are plain pixel maps made in a few
// milliseconds, too small and too cheap for the image catalogue's disk cache.
#include "engine/render/render_frame.hpp"

namespace game::assets {

// Grey relief that multiplies a coin's metal colour: a bright raised rim with a dark groove inside
// it, a ring of beads and fine turned rings across the field. The faces use the disc of radius 0.5
// round the centre; the coin's edge samples the top-left corner, kept at full brightness.
eng::render::ImageData CoinFacePicture(int size = 128);
// White, fading out from the centre with a soft shoulder (alpha carries the shape).
eng::render::ImageData HaloPicture(int size = 64);
// A white four-pointed glint with a round core (alpha carries the shape).
eng::render::ImageData GlintPicture(int size = 64);

}  // namespace game::assets

namespace game::assets {
// A rounded panel for the screen: white body shaded darker toward the bottom, a bright rim and a
// gloss over the upper half, so a tint gives it its colour.
eng::render::ImageData PanelPicture(int width = 256, int height = 128);
}  // namespace game::assets
