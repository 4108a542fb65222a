#include "app/web/web_status.hpp"

#include <cmath>
#include <cstdio>

namespace app::web {
namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// JSON has no NaN or infinity.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

std::string StatusJson(const WebStatus& s) {
    char numbers[768];
    std::snprintf(numbers, sizeof numbers,
                  "\"ready\":%s,\"paused\":%s,\"hasTitle\":%s,\"balance\":%d,\"coinsOwed\":%lld,"
                  "\"coinsOnTable\":%lld,\"coinsDropped\":%lld,\"coinsWon\":%lld,\"coinsLost\":%lld,"
                  "\"frames\":%llu,\"steps\":%llu,\"fps\":%.2f,\"stepMs\":%.3f,\"frameMs\":%.3f,"
                  "\"firstFrameMs\":%.1f,\"drawable\":[%d,%d],\"pixelRatio\":%.3f,\"pauses\":%d,\"away\":%d,\"smallestButtonCss\":%.1f",
                  s.ready ? "true" : "false", s.paused ? "true" : "false", s.hasTitle ? "true" : "false",
                  static_cast<int>(s.balance), static_cast<long long>(s.coinsOwed),
                  static_cast<long long>(s.coinsOnTable), static_cast<long long>(s.coinsDropped),
                  static_cast<long long>(s.coinsWon), static_cast<long long>(s.coinsLost),
                  static_cast<unsigned long long>(s.frames), static_cast<unsigned long long>(s.steps),
                  Finite(s.fps), Finite(s.stepMs), Finite(s.frameMs), Finite(s.firstFrameMs), s.drawableWidth,
                  s.drawableHeight, Finite(s.pixelRatio), s.pauses, s.away,
                  Finite(s.smallestButtonCss));
    return "{\"scene\":" + Quoted(s.scene) + "," + numbers + "}";
}

}  // namespace app::web
