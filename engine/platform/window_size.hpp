#pragma once
// "540x960" as given to --window.
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace eng {

// Width and height in pixels, each 1..16384; nothing for anything else.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text);

}  // namespace eng
