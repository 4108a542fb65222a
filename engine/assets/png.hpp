#pragma once
// PNG files for screenshots, debugging dumps and the asset cache. The writer emits 8-bit RGBA; the
// reader takes the 8-bit RGBA, RGB, grey and grey-alpha non-interlaced files that common tools and
// our own writer produce.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render_frame.hpp"

namespace eng::assets {

std::vector<uint8_t> EncodePng(const render::ImageData& image, int compressionLevel = 6);
// True only when the whole file was written; otherwise the reason goes to `error`.
bool WritePngFile(const std::string& path, const render::ImageData& image, int compressionLevel = 6,
                  std::string* error = nullptr);

// Null for anything damaged, or whose header claims more pixels than its data can hold.
std::optional<render::ImageData> DecodePng(const std::vector<uint8_t>& bytes);
std::optional<render::ImageData> ReadPngFile(const std::string& path);

}  // namespace eng::assets
