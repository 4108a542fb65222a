#include "app/options.hpp"

#include <cstdlib>
#include <optional>

#include "engine/platform/window_size.hpp"

namespace app {
namespace {

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

}  // namespace

const char* Usage() {
    return "usage: coin-carnival [--window WxH] [--fullscreen] [--mute] [--seed N] [--lang en|ja] [--data DIR]\n"
           "                     [--screenshot FILE [--frames N]]\n"
           "       coin-carnival --headless [--autoplay] [--seconds N] [--seed N] [--events FILE]\n"
           "                     [--data DIR]\n"
           "  --data DIR  load and save the game in DIR (made when missing); by default the\n"
           "              window keeps saves in the player's own folder, headless runs none\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        double number = 0.0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            if (!ParseNumber(v, number) || !(number > 0.0) || number > 1e7) {
                error = "--seconds wants a positive number";
                return false;
            }
            o.seconds = number;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.seed = std::strtoull(v, &end, 10);
            if (end == v || *end != '\0') {
                error = "--seed wants a whole number";
                return false;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, number) || number < 1 || number > 1e6) {
                error = "--frames wants a count of at least 1";
                return false;
            }
            o.frames = static_cast<int>(number);
        } else if (arg == "--events") {
            if (!value(v)) return false;
            o.eventsPath = v;
        } else if (arg == "--data") {
            if (!value(v)) return false;
            if (*v == '\0') {
                error = "--data wants a folder";
                return false;
            }
            o.dataDirectory = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            const std::string language = v;
            if (language != "en" && language != "ja") {
                error = "--lang wants en or ja";
                return false;
            }
            o.language = language;
        } else if (arg == "--window") {
            if (!value(v)) return false;
            std::optional<glm::ivec2> size = eng::ParseWindowSize(v);
            if (!size) {
                error = "--window wants WIDTHxHEIGHT, e.g. 540x960";
                return false;
            }
            o.window = *size;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

}  // namespace app
