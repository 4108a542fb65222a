#pragma once
// UTF-8 to code points; malformed bytes become U+FFFD so a bad string still draws something.
#include <string>
#include <string_view>

namespace eng::assets {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace eng::assets
