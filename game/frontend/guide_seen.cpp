/*
 * Builds, checks and stores the six byte marker for a guide already seen; writer and reader share
 * the tag and version constants.
 */
#include "game/frontend/guide_seen.hpp"

#include <span>

#include "game/state/save_folder.hpp"

namespace game {

namespace {

constexpr uint8_t kTag[4] = {'C', 'C', 'G', 'D'};
constexpr uint8_t kVersion = 1;

}  // namespace

std::vector<uint8_t> GuideSeenBytes() { return {kTag[0], kTag[1], kTag[2], kTag[3], kVersion, 1}; }

// The exact length is tested first, which keeps the indexing below in range. A longer file or
// another version counts as not seen.
bool ReadsAsGuideSeen(const std::vector<uint8_t>& bytes) {
    if (bytes.size() != 6) return false;
    for (int i = 0; i < 4; ++i)
        if (bytes[static_cast<size_t>(i)] != kTag[i]) return false;
    return bytes[4] == kVersion && bytes[5] == 1;
}

bool GuideWasSeen(const save::SaveFolder& folder) {
    const save::FileReadResult read = folder.Read(GUIDE_FILE);
    return read.status == save::FileReadResult::Status::Ok && ReadsAsGuideSeen(read.bytes);
}

bool RememberGuideSeen(const save::SaveFolder& folder) {
    const std::vector<uint8_t> bytes = GuideSeenBytes();
    return folder.Write(GUIDE_FILE, std::span<const uint8_t>(bytes)).ok;
}

}  // namespace game
