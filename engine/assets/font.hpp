#pragma once
// Font files from the operating system's font packages, opened with FreeType. Fonts are looked up
// at run time in a fixed list of standard directories, so nothing is bundled with the game.
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::assets {

// The standard font directories searched by FindFontFile, most specific first.
const std::vector<std::string>& StandardFontDirectories();

// The first existing file among `fileNames` (in order of preference) in any of `directories`;
// nullopt when none is installed.
std::optional<std::string> FindFontFile(const std::vector<std::string>& fileNames,
                                        const std::vector<std::string>& directories = StandardFontDirectories());

// One FreeType face. Each face owns its own FreeType library instance, so faces can be used from
// different threads as long as each face stays on one thread at a time.
class FontFace {
public:
    // Opens `path`. In a font collection (.ttc) the face whose family name contains
    // `preferredFamily` is chosen (e.g. "JP"), else the first. Returns null when it cannot be read.
    static std::unique_ptr<FontFace> Open(const std::string& path, std::string_view preferredFamily = {});
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool HasGlyph(char32_t codepoint) const;
    std::string FamilyName() const;
    // A tool that lists the characters the game draws (to cut a font down to them) has every
    // character the text rasteriser asks of this face noted in `into`; null, the default, notes
    // nothing. The set is the caller's and must outlive its use here.
    void NoteLookupsIn(std::set<char32_t>* into) { lookups_ = into; }
    std::set<char32_t>* LookupNotes() const { return lookups_; }
    // FreeType handles, for the text rasteriser.
    void* Library() const { return library_; }
    void* Face() const { return face_; }

private:
    FontFace() = default;
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    std::set<char32_t>* lookups_ = nullptr;
};

}  // namespace eng::assets
