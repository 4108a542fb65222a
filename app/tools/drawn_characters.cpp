// Every character the game draws, found by drawing it: each picture of the image catalog is painted
// (both languages) with fonts that note what the text rasteriser asks of them, and the texts of
// every scene, in both languages, are read after their first frames. Escaped literals ("\u266A"),
// strings built at run time and new pictures are all found the same way, so a font cut down to
// this list cannot lose a character the game shows.
//   drawn_characters [--out FILE]      the characters, UTF-8, sorted, on one line
//   drawn_characters --check FONT...   lists each character that none of the fonts holds; exit 1
//                                      when there is one, 2 when a font cannot be read
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/font.hpp"
#include "engine/assets/utf8.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/assets/art_style.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"
#include "game/state/scene_names.hpp"

namespace {

using Characters = std::set<char32_t>;

void PaintEveryPicture(Characters& drawn) {
    game::assets::ArtFonts fonts = game::assets::ArtFonts::Load();
    for (eng::assets::FontFace* face : {fonts.latin.get(), fonts.japanese.get()})
        if (face) face->NoteLookupsIn(&drawn);
    for (int set = 0; set < static_cast<int>(game::assets::ImageSet::Count); ++set) {
        const auto family = static_cast<game::assets::ImageSet>(set);
        for (int index = 0; index < game::assets::ImageCount(family); ++index)
            game::assets::PaintImage(game::assets::ImageKey{family, index}, fonts);
    }
}

void ReadEverySceneText(Characters& drawn, const std::string& dataDirectory) {
    std::vector<std::string> scenes = {game::TITLE_SCENE, game::MAIN_GAME_SCENE};
    for (int table = 1; table <= game::SMART_BALL_TABLE_COUNT; ++table) scenes.push_back(game::SmartBallSceneName(table));
    for (const char* language : {"en", "ja"}) {
        for (const std::string& scene : scenes) {
            eng::HeadlessDevice device(language, dataDirectory);
            game::GameSession session;
            session.settings.language = language;
            eng::EngineConfig config;
            config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
            config.device = &device;
            eng::Engine engine(config);
            game::RegisterScenes(engine, session);
            engine.LoadScene(scene);
            for (int frame = 0; frame < 3; ++frame) engine.Frame(1.0f / 60.0f);
            engine.CurrentScene()->ForEachObject([&](eng::GameObject& o) {
                if (const auto* text = o.GetComponent<eng::ui::UiText>())
                    for (char32_t c : eng::assets::DecodeUtf8(text->text)) drawn.insert(c);
            });
        }
    }
}

// Line breaks and spaces are laid out, not drawn from a glyph.
Characters Drawn(const std::string& dataDirectory) {
    Characters drawn;
    PaintEveryPicture(drawn);
    ReadEverySceneText(drawn, dataDirectory);
    for (char32_t c = 0; c <= U' '; ++c) drawn.erase(c);
    return drawn;
}

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

int Check(const std::vector<std::string>& fontPaths, const Characters& drawn) {
    std::vector<std::unique_ptr<eng::assets::FontFace>> fonts;
    for (const std::string& path : fontPaths) {
        fonts.push_back(eng::assets::FontFace::Open(path, "JP"));
        if (!fonts.back()) {
            std::fprintf(stderr, "drawn_characters: cannot read the font %s\n", path.c_str());
            return 2;
        }
    }
    int missing = 0;
    for (char32_t c : drawn) {
        bool held = false;
        for (const auto& font : fonts) held = held || font->HasGlyph(c);
        if (!held) {
            std::printf("missing U+%04X %s\n", static_cast<unsigned>(c), Utf8(c).c_str());
            ++missing;
        }
    }
    std::printf("%zu characters drawn, %d missing from the fonts\n", drawn.size(), missing);
    return missing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The scenes load and save like the game: a folder of their own in the temporary folder keeps
    // the player's saves and the build tree out of it.
    std::error_code noTemporaryFolder;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporaryFolder);
    const std::string data = (noTemporaryFolder ? std::filesystem::path(".") : temporary).string() + "/cc-drawn-characters";
    if (!args.empty() && args[0] == "--check") {
        if (args.size() < 2) {
            std::fprintf(stderr, "usage: drawn_characters --check FONT...\n");
            return 2;
        }
        return Check(std::vector<std::string>(args.begin() + 1, args.end()), Drawn(data));
    }
    std::string out;
    if (args.size() == 2 && args[0] == "--out") out = args[1];
    else if (!args.empty()) {
        std::fprintf(stderr, "usage: drawn_characters [--out FILE] | --check FONT...\n");
        return 2;
    }
    std::string line;
    for (char32_t c : Drawn(data)) line += Utf8(c);
    line += "\n";
    std::FILE* file = out.empty() ? stdout : std::fopen(out.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "drawn_characters: cannot write %s\n", out.c_str());
        return 1;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    const bool closed = out.empty() ? std::fflush(file) == 0 : std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "drawn_characters: cannot write %s\n", out.empty() ? "the output" : out.c_str());
        return 1;
    }
    return 0;
}
