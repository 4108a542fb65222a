/*
 * Pins down the byte format of the three save files and how decoding copes with damage.
 * Hand-written byte tables fix the layouts, round trips then show that encoding and decoding
 * agree, and the last group cuts, pads or overwrites encoded bytes before decoding them. Numbers
 * are little-endian, and reals are floats in memory but 8-byte doubles in the file. A decoder
 * hands back what it could read even when `ok()` is false, with `Has()` telling which fields were
 * complete and the others keeping their defaults. Any layout change has to be matched in the byte
 * tables and in the literal offsets used by the damage tests.
 */
#include "game/state/save_format.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace game::save {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes Zeros(size_t n) { return Bytes(n, 0); }

// `n` must not exceed the size of `b`; the truncation loops stay below it.
Bytes Prefix(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

// Overwrites eight bytes in place, so `offset + 8` must lie within the buffer. Shifting the bits
// out low byte first gives the file's order whatever the byte order of the machine.
void PutDouble(Bytes& b, size_t offset, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) b[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(bits >> (8 * i));
}

// The reals here are exact in binary, so they can be written out by hand as bytes and compared
// with plain equality.
FieldData ExampleField() {
    FieldData f;
    f.pusherAngle = 1.5f;
    f.coins.push_back({{0, 1, -1}, {0, 90, 0}, {0, -2, 0.5f}});
    return f;
}

// Includes negative numbers, -1 in the counters and -2 in a cell, so that the sign has to survive
// the encoding.
MainData ExampleMain() {
    MainData m;
    m.coin = 1000;
    m.win = {7, 0, 0, 0, -1};
    m.cells = {{{0, 1}, {1, 0}, {-2, 2}, {3, 0}, {4, 0}, {5, 3}, {6, 0}, {7, 0}, {8, 4}}};
    m.goalBonus = 3;
    m.fieldBall = 2;
    m.continueChancePocket = {8, 12, 14, 14, 8, 12, 14, 14};
    m.slotMode = 2;
    m.bgmVolume = 0.5f;
    m.seVolume = 0.25f;
    m.forceSeven = true;
    m.godHands = true;
    return m;
}

SubData ExampleSub() {
    SubData s;
    // Four different bytes, so any mix-up in byte order changes the result.
    s.coin = 0x12345678;
    s.isUnlockGame[0] = true;
    // The first and last flags mark both ends of the array, which exposes a shift by one.
    s.isUnlockGame[199] = true;
    return s;
}

// --- Exact layouts, computed by hand ------------------------------------------------------------

TEST(SaveFormatTest, FieldFileHasTheDocumentedBytes) {
    // Adds up to 88 bytes: a 16-byte header of version, angle and count, then one coin of nine
    // doubles, 72 bytes.
    const Bytes expected = Cat({
        {0x01, 0x00, 0x00, 0x00},                          // version 1
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F},  // angle 1.5
        {0x01, 0x00, 0x00, 0x00},                          // one coin
        Zeros(8),                                          // position x 0
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F},  // position y 1
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xBF},  // position z -1
        Zeros(8),                                          // euler x 0
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x56, 0x40},  // euler y 90
        Zeros(8),                                          // euler z 0
        Zeros(8),                                          // velocity x 0
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0},  // velocity y -2
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F},  // velocity z 0.5
    });
    EXPECT_EQ(EncodeField(ExampleField()), expected);
}

TEST(SaveFormatTest, MainFileHasTheDocumentedBytes) {
    // The fields follow each other without padding. Cells start at byte 28 and take 9 * 8 bytes,
    // the wheel fills 108 to 139, and the two flags are single bytes at 160 and 161, which makes
    // 162 in all.
    const Bytes expected = Cat({
        {0x01, 0, 0, 0},                                            // version
        {0xE8, 0x03, 0, 0},                                         // coin 1000
        {7, 0, 0, 0}, Zeros(12), {0xFF, 0xFF, 0xFF, 0xFF},         // win 7, 0, 0, 0, -1
        {0, 0, 0, 0, 1, 0, 0, 0},                                   // cell 0: 0, JPC
        {1, 0, 0, 0, 0, 0, 0, 0},                                   // cell 1: 1, NONE
        {0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0},                       // cell 2: -2 (open), WIN20
        {3, 0, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 0, 0},
        {5, 0, 0, 0, 3, 0, 0, 0},                                   // cell 5: WIN50
        {6, 0, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0, 0},
        {8, 0, 0, 0, 4, 0, 0, 0},                                   // cell 8: WIN80
        {3, 0, 0, 0},                                               // goal bonus
        {2, 0, 0, 0},                                               // field balls
        {8, 0, 0, 0, 12, 0, 0, 0, 14, 0, 0, 0, 14, 0, 0, 0},        // wheel
        {8, 0, 0, 0, 12, 0, 0, 0, 14, 0, 0, 0, 14, 0, 0, 0},
        {2, 0, 0, 0},                                               // slot mode
        {0, 0, 0, 0, 0, 0, 0xE0, 0x3F},                             // bgm 0.5
        {0, 0, 0, 0, 0, 0, 0xD0, 0x3F},                             // se 0.25
        {1}, {1},                                                   // forceSeven, godHands
    });
    ASSERT_EQ(expected.size(), main_layout::kFileSize);
    EXPECT_EQ(EncodeMain(ExampleMain()), expected);
}

TEST(SaveFormatTest, SubFileHasTheDocumentedBytes) {
    Bytes expected = Cat({{0x01, 0, 0, 0}, {0x78, 0x56, 0x34, 0x12}, Zeros(200)});
    // Flags start after the 8 bytes of version and coin, one byte each, so flag 199 sits at 8 +
    // 199 = 207.
    expected[8] = 1;
    expected[207] = 1;
    EXPECT_EQ(EncodeSub(ExampleSub()), expected);
}

TEST(SaveFormatTest, FileSizesFollowTheLayout) {
    FieldData table;
    EXPECT_EQ(EncodeField(table).size(), 16u);
    table.coins.resize(50);
    // Coins have a fixed size, so 50 of them give 16 + 3600 = 3616 bytes.
    EXPECT_EQ(EncodeField(table).size(), 16u + 72u * 50u);
    EXPECT_EQ(EncodeMain(MainData{}).size(), 162u);
    EXPECT_EQ(EncodeSub(SubData{}).size(), 208u);
}

// --- Round trips --------------------------------------------------------------------------------

TEST(SaveFormatTest, EveryFileRoundTrips) {
    const FieldRead field = DecodeField(EncodeField(ExampleField()));
    ASSERT_TRUE(field.ok()) << field.error;
    EXPECT_EQ(field.version, 1);
    EXPECT_EQ(field.data.pusherAngle, 1.5f);
    ASSERT_EQ(field.data.coins.size(), 1u);
    EXPECT_EQ(field.data.coins[0].position, glm::vec3(0, 1, -1));
    EXPECT_EQ(field.data.coins[0].eulerDegrees, glm::vec3(0, 90, 0));
    EXPECT_EQ(field.data.coins[0].velocity, glm::vec3(0, -2, 0.5f));

    const MainRead main = DecodeMain(EncodeMain(ExampleMain()));
    ASSERT_TRUE(main.ok()) << main.error;
    // Comparing the encodings checks the stored fields in one go; the byte table above already
    // ties the encoding to the expected values.
    EXPECT_EQ(EncodeMain(main.data), EncodeMain(ExampleMain()));

    const SubRead sub = DecodeSub(EncodeSub(ExampleSub()));
    ASSERT_TRUE(sub.ok()) << sub.error;
    EXPECT_EQ(sub.data.coin, 0x12345678);
    EXPECT_EQ(sub.data.isUnlockGame, ExampleSub().isUnlockGame);
}

// Every float has an exact double, so narrowing it back must return the same float. The largest
// finite value and the smallest subnormal cover the extremes.
TEST(SaveFormatTest, FloatsSurviveWideningAndNarrowingExactly) {
    FieldData f;
    f.pusherAngle = 0.1f;  // not a short binary fraction
    f.coins.push_back({{1e-30f, -3.38f, 1.638f}, {359.99f, -0.453f, 4.264f},
                       {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), -0.0f}});
    const FieldRead read = DecodeField(EncodeField(f));
    EXPECT_EQ(read.data.pusherAngle, 0.1f);
    EXPECT_EQ(read.data.coins[0].position, f.coins[0].position);
    EXPECT_EQ(read.data.coins[0].eulerDegrees, f.coins[0].eulerDegrees);
    EXPECT_EQ(read.data.coins[0].velocity, f.coins[0].velocity);
    // -0.0f equals 0.0f in a comparison, so the check above cannot see a lost sign.
    EXPECT_TRUE(std::signbit(read.data.coins[0].velocity.z));
}

// --- Damaged data -------------------------------------------------------------------------------

TEST(SaveFormatTest, VersionIsReadButNotChecked) {
    Bytes bytes = EncodeSub(ExampleSub());
    // Byte 0 is the low byte of the version; the other three are zero, so the version reads as 99.
    bytes[0] = 99;
    const SubRead read = DecodeSub(bytes);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.version, 99);
    EXPECT_EQ(read.data.coin, 0x12345678);
}

TEST(SaveFormatTest, AnyNonZeroByteReadsAsTrue) {
    Bytes bytes = EncodeMain(MainData{});
    bytes[main_layout::kForceSeven.offset] = 0x80;
    bytes[main_layout::kGodHands.offset] = 0;
    const MainRead read = DecodeMain(bytes);
    EXPECT_TRUE(read.data.forceSeven);
    EXPECT_FALSE(read.data.godHands);
}

TEST(SaveFormatTest, TrailingBytesAreIgnored) {
    Bytes bytes = EncodeMain(ExampleMain());
    bytes.push_back(0xAB);
    EXPECT_TRUE(DecodeMain(bytes).ok());
}

// Cuts the file at every length short of the full one. A value counts only once its last byte is
// present; until then the field keeps its default.
TEST(SaveFormatTest, EveryTruncationOfMainDataKeepsExactlyTheCompleteValues) {
    const MainData original = ExampleMain();
    const Bytes full = EncodeMain(original);
    for (size_t length = 0; length < full.size(); ++length) {
        const MainRead read = DecodeMain(Prefix(full, length));
        SCOPED_TRACE("length " + std::to_string(length));
        EXPECT_FALSE(read.ok());
        EXPECT_LE(read.validBytes, length);
        // The coin occupies bytes 4 to 7, so it is complete from length 8 on. The other limits
        // work the same way: cells end at 28 + 72 = 100 and the wheel at 108 + 32 = 140.
        EXPECT_EQ(read.Has(main_layout::kCoin), length >= 8);
        EXPECT_EQ(read.data.coin, read.Has(main_layout::kCoin) ? original.coin : 0);
        for (int i = 0; i < WIN_COUNT; ++i) {
            EXPECT_EQ(read.data.win[static_cast<size_t>(i)],
                      read.Has(main_layout::Win(i)) ? original.win[static_cast<size_t>(i)] : 0);
        }
        EXPECT_EQ(read.Has(main_layout::kCells), length >= 100);
        EXPECT_EQ(read.Has(main_layout::kWheel), length >= 140);
        EXPECT_EQ(read.data.slotMode, read.Has(main_layout::kSlotMode) ? original.slotMode : 0);
        // A volume missing from the file falls back to 1, not 0, so a short file does not mute the
        // game.
        EXPECT_EQ(read.data.seVolume, read.Has(main_layout::kSeVolume) ? original.seVolume : 1.0f);
        EXPECT_EQ(read.Has(main_layout::kForceSeven), length >= 161);
        // This flag is the last byte of the file, so no shortened copy contains it.
        EXPECT_FALSE(read.Has(main_layout::kGodHands));
    }
}

TEST(SaveFormatTest, EveryTruncationOfSubDataKeepsTheFlagsBeforeTheCut) {
    const Bytes full = EncodeSub(ExampleSub());
    for (size_t length = 0; length < full.size(); ++length) {
        const SubRead read = DecodeSub(Prefix(full, length));
        SCOPED_TRACE("length " + std::to_string(length));
        EXPECT_FALSE(read.ok());
        // `validBytes` stops at the end of the last complete value. Six bytes hold the version and
        // half a coin, which gives 4; from byte 8 on each flag is one byte, so every byte counts.
        EXPECT_EQ(read.validBytes, length < 8 ? (length < 4 ? 0 : 4) : length);
        EXPECT_EQ(read.Has(sub_layout::UnlockFlag(0)), length >= 9);
        // The example sets flag 0, so it reads true exactly when its byte, number 8, was there.
        EXPECT_EQ(read.data.isUnlockGame[0], length >= 9);
    }
}

TEST(SaveFormatTest, EveryTruncationOfFieldDataKeepsTheWholeRecordsOnly) {
    FieldData table = ExampleField();
    table.coins.push_back({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const Bytes full = EncodeField(table);
    for (size_t length = 0; length < full.size(); ++length) {
        const FieldRead read = DecodeField(Prefix(full, length));
        SCOPED_TRACE("length " + std::to_string(length));
        // The header still declares two coins, so even a cut exactly after the first record, at 88
        // bytes, is an error.
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.Has(field_layout::kPusherAngle), length >= 12);
        // The test for 16 comes first because the unsigned subtraction would wrap around on a
        // shorter length. At 87 bytes 71 / 72 gives no record, at 88 one.
        const size_t records = length < 16 ? 0 : (length - 16) / 72;
        EXPECT_EQ(read.data.coins.size(), records);
        if (records >= 1) {
            EXPECT_EQ(read.data.coins[0].velocity, table.coins[0].velocity);
        }
    }
}

// The declared count cannot be trusted: a negative one yields no coins, and one that is too large
// yields the records actually there. Both are errors, while surplus records are skipped without
// one.
TEST(SaveFormatTest, DamagedCoinCountsAreReportedWithoutHugeAllocations) {
    struct Case { int32_t count; size_t recordsPresent; size_t expectedCoins; bool ok; };
    const Case cases[] = {
        {0, 0, 0, true},
        {2, 2, 2, true},
        {-1, 0, 0, false},
        {std::numeric_limits<int32_t>::min(), 1, 0, false},
        {std::numeric_limits<int32_t>::max(), 1, 1, false},
        {3, 2, 2, false},
        {1, 3, 1, true},  // extra records beyond the count are not coins
    };
    for (const Case& c : cases) {
        FieldData table;
        table.coins.resize(c.recordsPresent);
        Bytes bytes = EncodeField(table);
        const uint32_t raw = static_cast<uint32_t>(c.count);
        // Replaces only the count, at byte 12 after version and angle, and leaves the records as
        // encoded. The unsigned copy turns -1 into four 0xFF bytes.
        for (int i = 0; i < 4; ++i) bytes[12 + static_cast<size_t>(i)] = static_cast<uint8_t>(raw >> (8 * i));
        const FieldRead read = DecodeField(bytes);
        // The count is passed on as found in the file, even when it is negative.
        EXPECT_EQ(read.declaredCoinCount, c.count);
        EXPECT_EQ(read.data.coins.size(), c.expectedCoins) << c.count;
        EXPECT_EQ(read.ok(), c.ok) << c.count << ": " << read.error;
        // Checks capacity rather than size, because reserving by the declared count would ask for
        // over two billion coins before a single record is read.
        EXPECT_LE(read.data.coins.capacity(), c.recordsPresent) << c.count;
    }
}

// A double can hold values no float can, so a damaged file may carry them. Narrowing 1e300, far
// above the float limit of about 3.4e38, must give infinity with the sign kept. Such values reach
// the caller in the decoded data.
TEST(SaveFormatTest, RealsBeyondFloatRangeBecomeInfinityAndNaNStaysNaN) {
    Bytes bytes = EncodeField(ExampleField());
    PutDouble(bytes, 4, 1e300);                                    // angle
    PutDouble(bytes, 16, -1e300);                                  // position x
    PutDouble(bytes, 24, std::numeric_limits<double>::quiet_NaN());  // position y
    const FieldRead read = DecodeField(bytes);
    EXPECT_EQ(read.data.pusherAngle, std::numeric_limits<float>::infinity());
    EXPECT_EQ(read.data.coins[0].position.x, -std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(read.data.coins[0].position.y));
}

}  // namespace
}  // namespace game::save
