/*
 * Finds an installed font file and opens one of its faces through FreeType. The path from
 * FindFontFile can go to FontFace::Open, which returns either null or an object holding both a
 * library and a face. The other methods use those handles unchecked, and the destructor releases
 * them.
 */
#include "engine/assets/font.hpp"

#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace eng::assets {

const std::vector<std::string>& StandardFontDirectories() {
    // Debian's font packages install here (fonts-dejavu-core, fonts-noto-cjk); the shorter entries
    // catch other layouts and locally installed fonts.
    static const std::vector<std::string> dirs{
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/opentype/noto",
        "/usr/share/fonts/truetype/noto",
        "/usr/share/fonts/truetype",
        "/usr/share/fonts/opentype",
        "/usr/share/fonts",
        "/usr/local/share/fonts",
        "/usr/share/fonts/noto-cjk",
        "/usr/share/fonts/google-noto-cjk",
        "/usr/share/fonts/dejavu",
        "/fonts",  // where a packaged web build mounts its fonts
    };
    return dirs;
}

std::optional<std::string> FindFontFile(const std::vector<std::string>& fileNames, const std::vector<std::string>& directories) {
    // Names are the outer loop, so a later name counts only if the earlier ones are in none of the
    // directories. Subdirectories are not searched.
    for (const std::string& name : fileNames) {
        for (const std::string& dir : directories) {
            std::error_code ec;
            std::filesystem::path candidate = std::filesystem::path(dir) / name;
            // With the error code, a missing or unreadable path counts as no match instead of
            // throwing.
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return std::nullopt;
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, std::string_view preferredFamily) {
    // Owned from the start, so each early return below releases whatever handles are already
    // stored.
    std::unique_ptr<FontFace> font(new FontFace());
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    font->library_ = library;

    FT_Face probe = nullptr;
    // Face 0 supplies the face count and doubles as the fallback.
    if (FT_New_Face(library, path.c_str(), 0, &probe) != 0) return nullptr;
    FT_Long faceCount = probe->num_faces;
    FT_Long chosen = 0;
    if (!preferredFamily.empty() && faceCount > 1) {
        for (FT_Long i = 0; i < faceCount; ++i) {
            FT_Face candidate = nullptr;
            if (FT_New_Face(library, path.c_str(), i, &candidate) != 0) continue;
            // Case-sensitive match anywhere in the name; the first hit wins.
            bool match = candidate->family_name && std::string_view(candidate->family_name).find(preferredFamily) != std::string_view::npos;
            FT_Done_Face(candidate);
            if (match) {
                chosen = i;
                break;
            }
        }
    }
    // Index 0 means either no match or a match on the first face, and the probe serves for both.
    if (chosen == 0) {
        font->face_ = probe;
    } else {
        FT_Done_Face(probe);
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), chosen, &face) != 0) return nullptr;
        font->face_ = face;
    }
    return font;
}

FontFace::~FontFace() {
    // The face goes first, because closing the library also destroys the faces opened from it.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    // FreeType returns index 0 for a character the font lacks.
    return FT_Get_Char_Index(static_cast<FT_Face>(face_), static_cast<FT_ULong>(codepoint)) != 0;
}

std::string FontFace::FamilyName() const {
    FT_Face face = static_cast<FT_Face>(face_);
    return face->family_name ? face->family_name : "";
}

}  // namespace eng::assets
