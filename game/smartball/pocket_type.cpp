/*
 * Answers questions about pocket kinds from one table indexed by the enum's number. InfoOf is the
 * bounds check in front of it: a value outside the enum yields 0, no partner or "UNKNOWN" instead
 * of a read past the table.
 */
#include "game/smartball/pocket_type.hpp"

#include <array>

namespace game {

namespace {

struct KindInfo {
    std::string_view name;
    int32_t pays;
    int32_t partner;  // -1: a fixed kind
};

// Row order must equal the enum's numbering, and partners must name each other: row 6 says 7 and
// row 7 says 6. A forgotten row would leave a zeroed one at the end, whose partner 0 reads as a
// pair with NONE.
constexpr std::array<KindInfo, POCKET_TYPE_COUNT> kKinds{{
    {"NONE", 0, -1},
    {"WIN_3", 3, -1},
    {"WIN_5", 5, -1},
    {"WIN_10", 10, -1},
    {"WIN_15", 15, -1},
    {"WIN_20", 20, -1},
    {"WIN_5_NEXT_15", 5, 7},
    {"WIN_15_NEXT_5", 15, 6},
    {"WIN_5_NEXT_OPEN", 5, 9},
    {"OPEN_NEXT_5", 0, 8},
    {"WIN_15_NEXT_OPEN", 15, 11},
    {"OPEN_NEXT_15", 0, 10},
    {"OPEN", 0, -1},
    {"CLOSE", 0, -1},
    {"WIN_5_NEXT_20", 5, 15},
    {"WIN_20_NEXT_5", 20, 14},
    {"WIN_20_NEXT_OPEN", 20, 17},
    {"OPEN_NEXT_20", 0, 16},
    {"OPEN_NEXT_CLOSE", 0, 19},
    {"CLOSE_NEXT_OPEN", 0, 18},
    {"OPEN_FEVER_LIMIT", 0, -1},
    {"OPEN_FEVER_LIMIT_10", 0, -1},
}};

const KindInfo* InfoOf(POCKET_TYPE kind) {
    const auto i = static_cast<int32_t>(kind);
    return i >= 0 && i < POCKET_TYPE_COUNT ? &kKinds[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

int32_t PocketPays(POCKET_TYPE kind) {
    const KindInfo* info = InfoOf(kind);
    return info ? info->pays : 0;
}

std::optional<POCKET_TYPE> PocketPartner(POCKET_TYPE kind) {
    const KindInfo* info = InfoOf(kind);
    if (!info || info->partner < 0) return std::nullopt;
    return static_cast<POCKET_TYPE>(info->partner);
}

// WIN_5_NEXT_15 (6) has partner 7, so it is first; WIN_15_NEXT_5 (7) is not. Fixed kinds have no
// partner and give false.
bool IsFirstOfPair(POCKET_TYPE kind) {
    const std::optional<POCKET_TYPE> other = PocketPartner(kind);
    return other && static_cast<int32_t>(kind) < static_cast<int32_t>(*other);
}

int32_t FeverLimitSeconds(POCKET_TYPE kind) {
    if (kind == POCKET_TYPE::OPEN_FEVER_LIMIT) return 30;
    if (kind == POCKET_TYPE::OPEN_FEVER_LIMIT_10) return 10;
    return 0;
}

std::string_view PocketTypeName(POCKET_TYPE kind) {
    const KindInfo* info = InfoOf(kind);
    return info ? info->name : std::string_view("UNKNOWN");
}

// Exact, case-sensitive match. "UNKNOWN" has no row, so it doesn't convert back.
std::optional<POCKET_TYPE> PocketTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].name == name) return static_cast<POCKET_TYPE>(i);
    return std::nullopt;
}

}  // namespace game
