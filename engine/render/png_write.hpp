#pragma once
// Screenshots: RGBA8 images (rows top to bottom) as PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/render_frame.hpp"

namespace eng::render {

std::vector<uint8_t> EncodePng(const ImageData& image);
// False when the image is empty or the file cannot be written.
bool WritePng(const std::string& path, const ImageData& image);

}  // namespace eng::render
