/*
 * Builds two JSON objects by hand as strings: the page's status and its list of touch targets.
 * Both builders send text through Quoted and floating-point values through Finite, format the
 * figures into a local buffer with snprintf, then join the pieces. No state is kept between calls,
 * so their order does not matter.
 */
#include "app/web/web_status.hpp"

#include <cmath>
#include <cstdio>

namespace app::web {
namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and be taken
    // for control characters below.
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
    // The casts make each argument match its format on every platform, since int64_t may be long
    // or long long.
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
    // The scene name has no fixed length, so it is joined here and kept out of the buffer.
    return "{\"scene\":" + Quoted(s.scene) + "," + numbers + "}";
}

std::string TouchTargetsJson(const std::string& scene, double cssPerUnit, const std::vector<TouchTargetRow>& rows) {
    char number[64];
    std::snprintf(number, sizeof number, "%.5f", Finite(cssPerUnit));
    std::string out = "{\"scene\":" + Quoted(scene) + ",\"cssPerUnit\":" + number + ",\"targets\":[";
    for (size_t i = 0; i < rows.size(); ++i) {
        const TouchTargetRow& r = rows[i];
        char figures[320];
        std::snprintf(figures, sizeof figures,
                      ",\"width\":%.2f,\"height\":%.2f,\"box\":[%.1f,%.1f,%.1f,%.1f],\"shown\":%s,\"interactable\":%s}",
                      Finite(r.widthCss), Finite(r.heightCss), Finite(r.minX), Finite(r.minY), Finite(r.maxX), Finite(r.maxY),
                      r.shown ? "true" : "false", r.interactable ? "true" : "false");
        // The comma goes before every row but the first, so no rows gives "targets":[]. The
        // closing brace of each row comes from figures.
        out += (i ? ",{\"name\":" : "{\"name\":") + Quoted(r.name) + figures;
    }
    return out + "]}";
}

}  // namespace app::web
