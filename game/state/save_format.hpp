#pragma once
// Byte layouts of the three save files, as pure codecs between their content and bytes.
//
// Every value is little-endian with no padding, header or checksum: int32 as 4 bytes two's
// complement, reals as 8-byte IEEE doubles (held by the game as floats: widened on writing,
// narrowed on reading), bools as 1 byte (any non-zero byte reads as true).
//
// Decoding never fails outright: it reports how long a prefix of the layout the bytes covered,
// because the loader applies whatever a short file still holds. Nothing here judges whether a
// decoded value makes sense; see save_restore.hpp for that.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace game::save {

inline constexpr int32_t SAVE_DATA_VER = 1;
inline constexpr const char* FIELD_FILE = "/Field.dat";
inline constexpr const char* MAIN_FILE = "/MainData.dat";
inline constexpr const char* COIN_FILE = "/SubData.dat";

inline constexpr int BINGO_CELL_COUNT = 9;
inline constexpr int WHEEL_POCKET_COUNT = 8;
inline constexpr int WIN_COUNT = 5;
inline constexpr int UNLOCK_FLAG_COUNT = 200;

// Where one value (or one run of values) sits in a file.
struct LayoutSpan {
    size_t offset;
    size_t size;
    constexpr size_t end() const { return offset + size; }
};

namespace field_layout {
inline constexpr LayoutSpan kVersion{0, 4};
inline constexpr LayoutSpan kPusherAngle{4, 8};
inline constexpr LayoutSpan kCoinCount{12, 4};
inline constexpr size_t kHeaderSize = 16;
inline constexpr size_t kCoinRecordSize = 72;  // position, Euler angles (degrees), velocity
inline constexpr size_t FileSize(size_t coinCount) { return kHeaderSize + kCoinRecordSize * coinCount; }
}  // namespace field_layout

namespace main_layout {
inline constexpr LayoutSpan kVersion{0, 4};
inline constexpr LayoutSpan kCoin{4, 4};
inline constexpr LayoutSpan kWin{8, 20};
inline constexpr LayoutSpan kCells{28, 72};  // per cell: number, then dividend
inline constexpr LayoutSpan kGoalBonus{100, 4};
inline constexpr LayoutSpan kFieldBall{104, 4};
inline constexpr LayoutSpan kWheel{108, 32};
inline constexpr LayoutSpan kSlotMode{140, 4};
inline constexpr LayoutSpan kBgmVolume{144, 8};
inline constexpr LayoutSpan kSeVolume{152, 8};
inline constexpr LayoutSpan kForceSeven{160, 1};
inline constexpr LayoutSpan kGodHands{161, 1};
inline constexpr size_t kFileSize = 162;
inline constexpr LayoutSpan Win(int index) { return {kWin.offset + 4 * static_cast<size_t>(index), 4}; }
inline constexpr LayoutSpan WheelPocket(int index) {
    return {kWheel.offset + 4 * static_cast<size_t>(index), 4};
}
}  // namespace main_layout

namespace sub_layout {
inline constexpr LayoutSpan kVersion{0, 4};
inline constexpr LayoutSpan kCoin{4, 4};
inline constexpr LayoutSpan kUnlockFlags{8, 200};
inline constexpr size_t kFileSize = 208;
inline constexpr LayoutSpan UnlockFlag(int index) {
    return {kUnlockFlags.offset + static_cast<size_t>(index), 1};
}
}  // namespace sub_layout

// --- Content ------------------------------------------------------------------------------------

struct SavedCoin {
    glm::vec3 position{0.0f};      // world
    glm::vec3 eulerDegrees{0.0f};  // local rotation
    glm::vec3 velocity{0.0f};      // rigid-body linear velocity
};

struct FieldData {
    float pusherAngle = 0.0f;
    std::vector<SavedCoin> coins;
};

struct BingoCellData {
    int32_t number = 0;    // n closed, -n open, 0 the free cell
    int32_t dividend = 0;  // BINGO_DIVIDEND value
};

struct MainData {
    int32_t coin = 0;
    std::array<int32_t, WIN_COUNT> win{};
    std::array<BingoCellData, BINGO_CELL_COUNT> cells{};
    int32_t goalBonus = 0;
    int32_t fieldBall = 0;
    std::array<int32_t, WHEEL_POCKET_COUNT> continueChancePocket{};
    int32_t slotMode = 0;  // the saved mode: see SavedSlotMode
    float bgmVolume = 1.0f;
    float seVolume = 1.0f;
    bool forceSeven = false;
    bool godHands = true;
};

struct SubData {
    int32_t coin = 0;
    std::array<bool, UNLOCK_FLAG_COUNT> isUnlockGame{};
};

// --- Decoding results -------------------------------------------------------------------------

// How much of a layout some bytes covered. `error` is empty when the whole layout was there.
struct DecodeProgress {
    size_t validBytes = 0;
    std::string error;

    bool ok() const { return error.empty(); }
    bool Has(LayoutSpan span) const { return validBytes >= span.end(); }
};

struct FieldRead : DecodeProgress {
    int32_t version = 0;
    int32_t declaredCoinCount = 0;  // as stored; `data.coins` holds the complete records only
    FieldData data;
};

struct MainRead : DecodeProgress {
    int32_t version = 0;
    MainData data;  // fields the bytes did not cover keep their defaults
};

struct SubRead : DecodeProgress {
    int32_t version = 0;
    SubData data;
};

// --- Codecs -----------------------------------------------------------------------------------

std::vector<uint8_t> EncodeField(const FieldData& content);
std::vector<uint8_t> EncodeMain(const MainData& content);
std::vector<uint8_t> EncodeSub(const SubData& content);

FieldRead DecodeField(std::span<const uint8_t> bytes);
MainRead DecodeMain(std::span<const uint8_t> bytes);
SubRead DecodeSub(std::span<const uint8_t> bytes);

}  // namespace game::save
