#pragma once
// The kinds a smart ball pocket can be, what each pays, and the pairs alternating pockets switch
// between. The values are the game's own numbering (table files and events use the names).
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class POCKET_TYPE : int32_t {
    NONE = 0,
    WIN_3 = 1,
    WIN_5 = 2,
    WIN_10 = 3,
    WIN_15 = 4,
    WIN_20 = 5,
    WIN_5_NEXT_15 = 6,
    WIN_15_NEXT_5 = 7,
    WIN_5_NEXT_OPEN = 8,
    OPEN_NEXT_5 = 9,
    WIN_15_NEXT_OPEN = 10,
    OPEN_NEXT_15 = 11,
    OPEN = 12,
    CLOSE = 13,
    WIN_5_NEXT_20 = 14,
    WIN_20_NEXT_5 = 15,
    WIN_20_NEXT_OPEN = 16,
    OPEN_NEXT_20 = 17,
    OPEN_NEXT_CLOSE = 18,
    CLOSE_NEXT_OPEN = 19,
    OPEN_FEVER_LIMIT = 20,
    OPEN_FEVER_LIMIT_10 = 21,
};

inline constexpr int POCKET_TYPE_COUNT = 22;

// Balls a hit of this kind wins (0 for the kinds that only move gates or do nothing).
int32_t PocketPays(POCKET_TYPE kind);
// The other member of an alternating pair; none for the fixed kinds.
std::optional<POCKET_TYPE> PocketPartner(POCKET_TYPE kind);
// Whether the kind is the first (lower) member of its pair, shown by the "before" images.
bool IsFirstOfPair(POCKET_TYPE kind);
// Seconds of a fever-limit opening; 0 for the other kinds.
int32_t FeverLimitSeconds(POCKET_TYPE kind);

std::string_view PocketTypeName(POCKET_TYPE kind);
std::optional<POCKET_TYPE> PocketTypeFromName(std::string_view name);

}  // namespace game
