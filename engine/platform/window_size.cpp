/*
 * Parses a size such as "540x960" by splitting at the first x and checking both halves alike.
 */
#include "engine/platform/window_size.hpp"

#include <cctype>

namespace eng {
namespace {

std::optional<int> ParseDimension(const std::string& digits) {
    // Five digits at most keep the sum below within int: 99999 is the largest.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 16384) return std::nullopt;
    return value;
}

}  // namespace

std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    std::optional<int> w = ParseDimension(text.substr(0, x));
    // "540x" leaves an empty half and "1x2x3" leaves "2x3"; both fail.
    std::optional<int> h = ParseDimension(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return glm::ivec2(*w, *h);
}

}  // namespace eng
