#pragma once
// The button's sound: a bright metallic clink, synthesised.
#include "engine/audio/audio_device.hpp"

namespace showcase {

eng::audio::ClipData MakeClink();

}  // namespace showcase
