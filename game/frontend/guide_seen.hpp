#pragma once
// Whether the player has been through the first-run guide. The three save files have fixed
// layouts with no room for it, so it is a small file of its own beside them ("/Guide.dat"): a tag,
// a version and one flag. A missing or unreadable file means "not seen": at worst the guide shows
// once more, and no save is ever touched for it.
#include <cstdint>
#include <vector>

namespace game {

namespace save {
class SaveFolder;
}

inline constexpr const char* GUIDE_FILE = "/Guide.dat";

std::vector<uint8_t> GuideSeenBytes();
bool ReadsAsGuideSeen(const std::vector<uint8_t>& bytes);

bool GuideWasSeen(const save::SaveFolder& folder);
// False when the file could not be written (the guide then shows again next time).
bool RememberGuideSeen(const save::SaveFolder& folder);

}  // namespace game
